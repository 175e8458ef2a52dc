// Qt's per-user and system data folders handed to the core's choice of library file.
#include "install_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "qt_text.h"

namespace spandle {
namespace {

// The installed data folder as seen from the executable's folder ("../share/spandle").
QString InstalledDataDir(const QString& programDir) {
  return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(SPANDLE_DATA_FROM_BIN)));
}

}  // namespace

TLibraryLocation LocateLibraryFor(const QString& programDir) {
  const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  std::vector<std::string> shippedDirs{TextFromQ(InstalledDataDir(programDir))};
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
    if (folder != userDir) shippedDirs.push_back(TextFromQ(folder));
  return LocateLibrary(TextFromQ(programDir), TextFromQ(userDir), shippedDirs);
}

QString FindHelpPage(const QString& programDir) {
  const QString relative = QStringLiteral("help/index.html");
  const QString beside = QDir(programDir).filePath(relative);
  QStringList candidates{beside, QDir(InstalledDataDir(programDir)).filePath(relative)};
  const QString located = QStandardPaths::locate(QStandardPaths::AppDataLocation, relative);
  if (!located.isEmpty()) candidates << located;
  for (const QString& page : candidates)
    if (QFileInfo(page).isFile()) return page;
  return beside;
}

}  // namespace spandle
