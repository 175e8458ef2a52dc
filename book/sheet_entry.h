// One puzzle as a sheet shows it: its name, its grid, the letters left to place, the cells to
// black out, its rules, level and code, and its solution when it has exactly one.
#pragma once

#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

inline constexpr const char* kNoSingleSolution = "no single solution";

struct TSheetEntry {
  std::string name;  // UTF-8 (a name read from an older file may be Latin-1)
  TPuzzle puzzle;
  std::string toPlace;    // the letter set less the given letters, in the set's order
  int blacksToPlace = 0;  // blank cells beyond the letters: to be blacked out
  std::string rules;      // RulesSentence
  std::string level;      // "Level 2", or empty when the puzzle is not rated
  std::string code;       // the puzzle code, or empty when it has none
  bool unique = false;    // `solution` is the one solution
  TBoardrec solution;
  // Why the puzzle is printed without a solution ("... has no solution."); empty when unique.
  std::string warning;
};

// The entry of a puzzle, its solution found and counted by the exact solver, its level rated.
TSheetEntry MakeSheetEntry(const std::string& name, const TPuzzle& puzzle, TSearchControl& control);
// The entry of a puzzle whose one solution and level are known already (a generated one).
TSheetEntry MakeSolvedEntry(const std::string& name, const TPuzzle& puzzle,
                            const TBoardrec& solution, int level);

// One line of text under a puzzle's grid: `text` is UTF-8, `letters` single bytes (Latin-1)
// shown after it.
struct TSheetLine {
  std::string text;
  std::string letters;
};
// The lines under the grid: the letters to place ("Letters: " and the letters, spaced), the
// cells to black out, the rules (when `withRules`), and the level and code.
std::vector<TSheetLine> EntryLines(const TSheetEntry& entry, bool withRules);
// "3. Name" when the book is numbered, else the name alone.
std::string EntryTitle(const TSheetEntry& entry, int number, bool numbered);

}  // namespace spandle
