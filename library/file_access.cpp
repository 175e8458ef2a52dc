// POSIX file access for the library: reading whole files and replacing them in one rename.
#include "library/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <atomic>
#include <cerrno>
#include <cstdlib>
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

// What the umask leaves of 0666 for a new file. The umask is read without setting it, which
// would race with files made by other threads meanwhile.
mode_t NewFileMode() {
  mode_t mask = 022;
  const TFileText status = ReadWholeFile("/proc/self/status");
  if (const size_t at = status.text.find("\nUmask:"); at != std::string::npos)
    mask = static_cast<mode_t>(std::strtoul(status.text.c_str() + at + 8, nullptr, 8)) & 0777;
  return 0666 & ~mask;
}

// The temporary file of a save: "." + the file's name + ".saving-PID-N", in the same folder.
std::string TemporaryPrefix(const std::filesystem::path& target) {
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += ".saving-";
  return prefix;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A save that was killed between writing its temporary file and renaming it leaves the file
// behind. Ours are named after the process that wrote them: one whose process is gone (or is
// this one, which has no save under way) is stale. A process that is still running may be
// saving right now, unless its file is an hour old.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
        !AllDigits(rest.substr(dash + 1)) || dash > 9)
      continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
    const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    const bool old = ::time(nullptr) - info.st_mtime > 3600;
    if (gone || old) ::unlink(it->path().c_str());
  }
}

}  // namespace

std::string LinkTarget(const std::string& path) {
  std::filesystem::path p(path);
  // A loop of links ends here after 40 steps; the examination of the file then says so.
  for (int step = 0; step < 40; ++step) {
    struct stat info {};
    if (::lstat(p.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p.string();
}

TFileText ReadWholeFile(const std::string& path) {
  TFileText result;
  // Opened without waiting, so that a FIFO with no writer does not hold the reader up; only
  // a regular file is read (a FIFO, a terminal or /dev/zero could go on for ever).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    result.exists = true;
    result.error = ErrnoText(errno);
    return result;
  }
  result.exists = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = S_ISDIR(info.st_mode) ? ErrnoText(EISDIR) : "it is not a regular file";
    ::close(fd);
    return result;
  }
  // The file is read as it stands: a regular file does not block, so the reads can wait.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (info.st_size > 0) result.text.reserve(static_cast<size_t>(info.st_size));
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
  const std::filesystem::path target = LinkTarget(path);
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

  RemoveStaleTemporaries(folder, target);
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string tempName = TemporaryPrefix(target);
    tempName += std::to_string(::getpid()) + "-" + std::to_string(counter++);
    temp = folder / tempName;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
  // A file saved by another user (root through sudo, say) stays its owner's; the owner and
  // group go first, as a change of owner may clear mode bits.
  struct stat made {};
  if (existed && ::fstat(fd, &made) == 0 &&
      (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0)
    return fail("belongs to user " + std::to_string(old.st_uid) + " and group " +
                std::to_string(old.st_gid) + ", which this user cannot give the saved file");
  if (::fchmod(fd, existed ? old.st_mode & 07777 : NewFileMode()) != 0)
    return fail("cannot keep its permissions");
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
