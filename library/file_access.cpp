// POSIX file access for the library: reading whole files and replacing them in one rename.
#include "library/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace spandle {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A symbolic link is replaced through its target, so the link itself survives the save.
std::filesystem::path ResolveTarget(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p(path);
  if (std::filesystem::is_symlink(p, ec)) {
    auto target = std::filesystem::canonical(p, ec);
    if (!ec) return target;
  }
  return p;
}

}  // namespace

TFileText ReadWholeFile(const std::string& path) {
  TFileText result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    result.exists = true;
    result.error = ErrnoText(errno);
    return result;
  }
  result.exists = true;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = ErrnoText(errno);
      result.text.clear();
      break;
    }
    if (n == 0) break;
    result.text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

std::string ReplaceFileContents(const std::string& path, std::string_view text) {
  const std::filesystem::path target = ResolveTarget(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed) {
    if (!S_ISREG(old.st_mode)) return "is not a regular file";
    // The write bits count even for a superuser, who would otherwise rename over a file that
    // its owner has marked read-only.
    if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) return "is read-only";
  } else if (errno != ENOENT) {
    return "cannot be examined (" + ErrnoText(errno) + ")";
  }

  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    temp = folder / tempName;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return "cannot be written in its folder (" + ErrnoText(errno) + ")";

  auto fail = [&](const std::string& what) {
    const std::string reason = what + " (" + ErrnoText(errno) + ")";
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return reason;
  };
  if (!WriteAll(fd, text)) return fail("cannot be written");
  if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) return fail("cannot keep its permissions");
  if (::fsync(fd) != 0) return fail("cannot be flushed to disk");
  const int closing = fd;
  fd = -1;
  if (::close(closing) != 0) return fail("cannot be written");
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot be replaced");

  // The rename itself reaches the disk only with the folder; a failure here loses nothing.
  const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  return {};
}

}  // namespace spandle
