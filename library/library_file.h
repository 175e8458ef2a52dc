// The puzzle library file (Spandle.ini): listing its puzzles, loading one, saving one.
// One section per puzzle, named after it; keys "Cols", "Rows", "OrigAvailable", "DiagRule",
// "Consecrule", "Black", "Prefill", "Text" and the read-only "Hint".
#pragma once

#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/rules.h"

namespace spandle {

inline constexpr const char* kLibraryFileName = "Spandle.ini";
// The hint of a puzzle that has none of its own.
inline constexpr const char* kNoHintText = "No hint available";

struct TListResult {
  std::vector<std::string> names;  // section names in file order; empty for a missing file
  std::string message;             // non-empty when the file exists but cannot be read
};
TListResult ListPuzzles(const std::string& path);

// A puzzle as a load hands it to the window, before the analysis.
struct TLibraryPuzzle {
  std::string name;
  TBoardrec grid;        // Cols x Rows: blanks, blacked-out cells and the given letters
  std::string letters;   // the letter set ("OrigAvailable"), for the letters box
  std::string hint = kNoHintText;  // "Hint"
  TRules rules;          // "DiagRule" (default off), "ConsecRule" (default off)
  std::string text;      // the case text; empty: no case text, the memo is hidden
};

struct TLoadResult {
  bool ok = false;
  std::string message;   // why the section was refused (names the puzzle and the key)
  TLibraryPuzzle puzzle;
};
// Reads and checks the section whole; a refused section leaves the caller's puzzle untouched.
TLoadResult LoadPuzzle(const std::string& path, const std::string& name);

// What a save writes.
struct TSaveRequest {
  std::string name;
  TBoardrec grid;              // the grid as shown: its size and its blacked-out cells
  std::string FillLetters;     // "OrigAvailable"
  TRules rules;
  TCellList PrefillCells;      // the recorded given cells, in order (each stored with its grid text)
  bool textVisible = false;    // the case-text memo is shown: "Text" is written
  std::string text;
};

struct TSaveResult {
  bool ok = false;
  std::string message;   // on failure: names the file (or explains why the name is refused)
};
// Writes the whole new file beside the old one and renames it over: the library on disk is
// always the old file or the new one.
TSaveResult SavePuzzle(const std::string& path, const TSaveRequest& request);

// Empty when `name` can be a section name, else the message that refuses it.
std::string CheckPuzzleName(const std::string& name);

}  // namespace spandle
