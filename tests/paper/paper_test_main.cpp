// Entry of the paper tests: one QGuiApplication on the offscreen platform, which needs no
// display, as spandle-solve --export has.
#include <gtest/gtest.h>
#include <QGuiApplication>

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
