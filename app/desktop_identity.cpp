// The program's name, desktop entry id and icon.
#include "desktop_identity.h"

#include <QApplication>
#include <QDir>

namespace spandle {

// Gives the application its name, desktop id and icon, and opens the settings file that the clock
// and the window layout share. The id also names the image in each size's folder.
void SetUpApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("spandle"));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

std::unique_ptr<QSettings> OptionSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("spandle"), QStringLiteral("spandle"));
}

QIcon ProgramIcon() {
  QIcon icon;
  const QDir sizes(QStringLiteral(":/icons"));
  // With no folder under :/icons the loop adds nothing and the icon returned is null.
  for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    icon.addFile(sizes.filePath(size + "/" + kApplicationId + ".png"));
  return icon;
}

}  // namespace spandle
