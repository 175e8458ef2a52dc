// The game in progress, kept in a file beside the library so that the next start resumes it:
// where the file is, what is done with one that cannot be read, the lock that lets one program
// at a time keep it, and the saver that writes it without holding up the window.
#pragma once

#include <string>

#include "library/game_saver.h"
#include "library/library_location.h"

namespace spandle {

inline constexpr const char* kGameFileName = "Spandle-game.txt";

// The file that keeps the game in progress: in the folder of the library file `library.path`.
std::string GameFilePath(const TLibraryLocation& library);

// Renames a game file that cannot be used to a fresh name beside it ("<name>.damaged", then
// "<name>.damaged-2", ... never over an existing file); returns the new path, or an empty
// string with `error` set to why.
std::string SetGameFileAside(const std::string& path, std::string& error);

// One program at a time keeps the game file: an advisory lock (flock, LOCK_EX|LOCK_NB) on
// "<path>.lock", taken when made and kept until destroyed. A crashed program's lock goes with
// its process. A second program does not get it (Held() false), nor does a program that cannot
// make the lock file. The lock file stays behind: removing it would let two programs lock two
// different files of the same name.
class TGameFileLock {
 public:
  explicit TGameFileLock(const std::string& gamePath);
  ~TGameFileLock();
  TGameFileLock(const TGameFileLock&) = delete;
  TGameFileLock& operator=(const TGameFileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace spandle
