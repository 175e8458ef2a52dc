// Entry of the window tests: one QApplication for every test, on whatever platform Qt is given
// (ctest sets the offscreen one). The offscreen platform gets four screens: a desktop one
// where the window has its usual size, a 1024 x 768 one, 1600 x 1000 at a scale of 1.5, and
// 1280 x 800 at 1.75.
#include <gtest/gtest.h>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + SPANDLE_OFFSCREEN_SCREENS);
  QApplication app(argc, argv);
  // The options and best times the window keeps go to a folder of the tests' own.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
