// Which library file the program uses, and how a user's own library takes in the puzzles
// that ship with the program.
//
// Portable copy: a Spandle.ini beside the executable, in a folder the user can write, is the
// library, read and written in place.
// Installed: otherwise the library is the user's own Spandle.ini in the per-user data folder.
// It is made from the shipped library on first use. On every later start each shipped puzzle
// that was never offered to it before is added at its end, unless the user's file already has
// a puzzle of that name (then the user's puzzle stays as it is). The names offered so far are
// kept, one to a line, in a record file beside the user's library, so that a shipped puzzle the
// user has deleted is not brought back. A section of the user's file is never changed or
// removed by this.
#pragma once

#include <string>
#include <vector>

namespace spandle {

inline constexpr const char* kOfferedFileName = "shipped-puzzles.txt";

struct TLibraryLocation {
  bool installed = false;   // false: the portable copy beside the executable
  std::string path;         // the library file to list, load and save
  std::string shippedPath;  // installed: the shipped library to take puzzles from (or empty)
  std::string offeredPath;  // installed: the record of the shipped puzzles already offered
};

// `programDir`: the executable's folder. `userDir`: the per-user data folder (may be empty when
// the system has none). `shippedDirs`: folders that may hold the shipped library, the first
// that has one wins; the executable's folder is tried after them.
TLibraryLocation LocateLibrary(const std::string& programDir, const std::string& userDir,
                               const std::vector<std::string>& shippedDirs);

// The portable library in `folder`.
TLibraryLocation PortableLibrary(const std::string& folder);

struct TOfferResult {
  bool created = false;            // the user's library was made from the shipped one
  std::vector<std::string> added;  // shipped puzzles added to an existing user library
  std::string message;  // non-empty when the user's library could not be brought up to date
};

// For an installed library: makes the user's file from the shipped one when it is missing, or
// adds the shipped puzzles not offered before. Every write replaces a whole file in one rename.
// Does nothing for a portable library.
TOfferResult OfferShippedPuzzles(const TLibraryLocation& location);

}  // namespace spandle
