// flock on a lock file beside the library.
#include "library/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "library/file_access.h"

namespace spandle {
namespace {

std::string LockRefusal(const std::string& lockPath, int err) {
  return "cannot be locked against other programs' saves (\"" + lockPath +
         "\": " + std::strerror(err) + ")";
}

}  // namespace

std::string LockFilePath(const std::string& path) {
  const std::filesystem::path target = LinkTarget(path);
  std::string name = ".";
  name += target.filename().string();
  name += ".lock";
  return (target.parent_path() / name).string();
}

TFileLock::TFileLock(const std::string& path) {
  const std::string lockPath = LockFilePath(path);
  // Made readable by its maker alone, then given to whoever may save the file, so that every
  // user who can save the library can take its lock (flock needs only a file open for reading).
  fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ >= 0) {
    struct stat owner {};
    const std::string target = LinkTarget(path);
    const std::string folder = std::filesystem::path(lockPath).parent_path().string();
    if (::stat(target.c_str(), &owner) == 0 ||
        ::stat(folder.empty() ? "." : folder.c_str(), &owner) == 0) {
      if (::fchown(fd_, owner.st_uid, owner.st_gid) != 0) {
        // Not allowed to give it away: it stays this user's.
      }
      if (S_ISREG(owner.st_mode) && ::fchmod(fd_, owner.st_mode & 0666) != 0) {
        // The lock works all the same, for this user.
      }
    }
  } else if (errno == EEXIST) {
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd_ < 0) {
    const int err = errno;
    const std::string folder = std::filesystem::path(lockPath).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) return;
    error_ = LockRefusal(lockPath, err);
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error_ = LockRefusal(lockPath, errno);
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace spandle
