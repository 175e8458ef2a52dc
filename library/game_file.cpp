// The game file's place, setting aside a damaged one, and the lock on it.
#include "library/game_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace spandle {
namespace {

// Renames `from` to `to` unless `to` exists; errno says why not. A file system without an
// exclusive rename gets a hard link and the old name's removal, which is as safe.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::string GameFilePath(const TLibraryLocation& library) {
  return (std::filesystem::path(library.path).parent_path() / kGameFileName).string();
}

std::string SetGameFileAside(const std::string& path, std::string& error) {
  constexpr int kMaxNames = 1000;
  for (int n = 1; n <= kMaxNames; ++n) {
    std::string aside = path + ".damaged";
    if (n > 1) {
      aside += '-';
      aside += std::to_string(n);
    }
    if (RenameNoReplace(path, aside)) {
      error.clear();
      return aside;
    }
    if (errno != EEXIST) {
      error = std::string("cannot be set aside (") + std::strerror(errno) + ")";
      return {};
    }
  }
  error = "cannot be set aside (every name for it is taken)";
  return {};
}

TGameFileLock::TGameFileLock(const std::string& gamePath) {
  const std::string lockPath = gamePath + ".lock";
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

TGameFileLock::~TGameFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace spandle
