// The advisory lock that lets one program at a time change a library file: each change reads
// the file, changes it and renames the new text over it while it holds the lock, so that a
// puzzle another program saved meanwhile is read, not overwritten.
#pragma once

#include <string>

namespace spandle {

// The lock file of `path`: ".NAME.lock" beside the file that `path` names (through symbolic
// links, so that every path to one file takes one lock). It stays there between saves.
std::string LockFilePath(const std::string& path);

class TFileLock {
 public:
  // Waits until no other program holds the lock of `path`, and takes it (flock on its lock
  // file). It is released when the object goes, and by the system when the program ends in
  // any way, a crash included, so no lock outlives its holder.
  explicit TFileLock(const std::string& path);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // Empty when the lock is held, or when the file's folder cannot be written by this program
  // (no lock is needed then: the change fails with its own reason). Otherwise why the lock
  // could not be taken, said of the file: "cannot be locked ...".
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace spandle
