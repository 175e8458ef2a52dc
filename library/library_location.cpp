// Choosing the library file: the portable copy beside the executable, or the user's own file.
#include "library/library_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "library/library_file.h"

namespace spandle {
namespace {

std::string InFolder(const std::string& folder, const char* name) {
  return (std::filesystem::path(folder) / name).string();
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsWritableFolder(const std::string& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

TLibraryLocation PortableLibrary(const std::string& folder) {
  TLibraryLocation location;
  location.path = InFolder(folder, kLibraryFileName);
  return location;
}

TLibraryLocation LocateLibrary(const std::string& programDir, const std::string& userDir,
                               const std::vector<std::string>& shippedDirs) {
  const std::string beside = InFolder(programDir, kLibraryFileName);
  if (IsRegularFile(beside) && IsWritableFolder(programDir)) return PortableLibrary(programDir);

  TLibraryLocation location;
  location.installed = true;
  std::vector<std::string> candidates = shippedDirs;
  candidates.push_back(programDir);
  const std::string own = userDir.empty() ? std::string() : InFolder(userDir, kLibraryFileName);
  for (const std::string& folder : candidates) {
    if (folder.empty()) continue;
    const std::string shipped = InFolder(folder, kLibraryFileName);
    // The user's own file is never its own source.
    std::error_code ec;
    if (!own.empty() && std::filesystem::equivalent(shipped, own, ec)) continue;
    if (IsRegularFile(shipped)) {
      location.shippedPath = shipped;
      break;
    }
  }
  if (userDir.empty()) {
    // Without a folder of the user's own the shipped library is shown, and a save says that
    // it is read-only.
    location.path = location.shippedPath.empty() ? beside : location.shippedPath;
    location.shippedPath.clear();
    return location;
  }
  location.path = InFolder(userDir, kLibraryFileName);
  location.offeredPath = InFolder(userDir, kOfferedFileName);
  return location;
}

}  // namespace spandle
