// The puzzle library file (Spandle.ini): listing its puzzles, loading one, saving one,
// deleting or renaming one.
// One section per puzzle, named after it; keys "Cols", "Rows", "OrigAvailable", "DiagRule",
// "Consecrule", "Black", "Prefill", "Text" and the read-only "Hint".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "puzzle/rules.h"

namespace spandle {

inline constexpr const char* kLibraryFileName = "Spandle.ini";
// The hint of a puzzle that has none of its own.
inline constexpr const char* kNoHintText = "No hint available";

struct TListResult {
  // Every section name in file order, as the file holds it byte for byte, a name given twice
  // included; empty for a missing file.
  std::vector<std::string> names;
  std::string message;  // non-empty when the file exists but cannot be read
};
TListResult ListPuzzles(const std::string& path);

// A puzzle as a load hands it to the window, before the analysis.
struct TLibraryPuzzle {
  std::string name;
  // "Cols", "Rows", "Black" and "Prefill"; the letter set "OrigAvailable", for the letters box;
  // "DiagRule" (default off) and "ConsecRule" (default off).
  TPuzzle puzzle;
  std::string hint = kNoHintText;  // "Hint"
  std::string text;                // the case text; empty: no case text, the memo is hidden
};

struct TLoadResult {
  bool ok = false;
  std::string message;  // why the section was refused (names the puzzle and the key)
  TLibraryPuzzle puzzle;
};
// Reads and checks the section whole; a refused section leaves the caller's puzzle untouched.
// A name loads the first section that bears it (matched without regard to case), and within
// it the first value of each key counts.
TLoadResult LoadPuzzle(const std::string& path, const std::string& name);

class TIniIndex;

// A library file read and parsed once, for listing and loading many of its puzzles: each
// load reads from memory instead of the file.
class TLibrary {
 public:
  TLibrary();
  ~TLibrary();
  TLibrary(TLibrary&&) noexcept;
  TLibrary& operator=(TLibrary&&) noexcept;

  // A missing file reads as an empty library (Exists() false); an unreadable one leaves a
  // message.
  static TLibrary Read(const std::string& path);
  // The same, from text already in memory.
  static TLibrary FromText(const std::string& path, std::string_view text);

  bool Exists() const { return exists_; }
  const std::string& Message() const { return message_; }
  // The listed names: the section names in file order, a name given twice included.
  const std::vector<std::string>& Names() const { return names_; }
  // For entry `index` of Names(): the index of the earlier entry of the same name (matched
  // without regard to case), which is the one a load of that name finds; -1 when none.
  int DuplicateOf(size_t index) const;
  TLoadResult Load(const std::string& name) const;

 private:
  static TLibrary FromOwnedText(const std::string& path, std::string text);

  std::string path_;
  bool exists_ = false;
  std::string message_;
  std::vector<std::string> names_;
  std::vector<int> duplicateOf_;
  std::unique_ptr<TIniIndex> reader_;
};

// What a save writes.
struct TSaveRequest {
  std::string name;
  TBoardrec grid;           // the grid as shown: its size and its blacked-out cells
  std::string FillLetters;  // "OrigAvailable"
  TRules rules;
  TCellList PrefillCells;    // the recorded given cells, in order (each stored with its grid text)
  bool textVisible = false;  // the case-text memo is shown: "Text" is written
  std::string text;
  // The user was told of no puzzle of this name: one that the file holds by the time of the
  // save (another program saved it meanwhile) is not replaced, and the save is refused.
  bool onlyNew = false;
};

struct TSaveResult {
  bool ok = false;
  std::string message;  // on failure: names the file (or explains why the name is refused)
};
// Writes the whole new file beside the old one and renames it over: the library on disk is
// always the old file or the new one. Every change of a library file (a save, an append, a
// delete or a rename) reads, changes and replaces it under the file's lock (file_lock.h).
TSaveResult SavePuzzle(const std::string& path, const TSaveRequest& request);

// Adding many new puzzles in one save. A request whose name the file holds when the save
// reads it (or an earlier request of the same batch bears) is left out, and the puzzle of that
// name stays as it is; the others are added at the end of the file, in order.
struct TAppendResult {
  bool ok = false;
  std::string message;      // on failure (nothing was added): names the file and says why
  std::vector<bool> added;  // for each request: added, or left out for its name
};
TAppendResult AppendPuzzles(const std::string& path, const std::vector<TSaveRequest>& requests);

// Deleting and renaming a puzzle of the library. Each finds the first section that bears the
// name (matched without regard to case), changes only that section (the whole section goes, or
// only the name in its heading line changes) and replaces the file as a save does; on failure
// the message names the puzzle and says why, and the file is unchanged.
struct TChangeResult {
  bool ok = false;
  std::string message;
};
TChangeResult DeletePuzzle(const std::string& path, const std::string& name);
// Refuses a name that CheckPuzzleName refuses, and one that another puzzle of the library
// already bears; a new spelling of the puzzle's own name is taken.
TChangeResult RenamePuzzle(const std::string& path, const std::string& oldName,
                           const std::string& newName);

// Empty when `name` can be a section name, else the message that refuses it.
std::string CheckPuzzleName(const std::string& name);

}  // namespace spandle
