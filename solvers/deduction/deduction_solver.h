// The deduction solver: solves a puzzle the way a person would, one deduction at a time, and
// rates it by the hardest kind of deduction it needed.
//   Level 1: a cell that can hold only one letter; a letter (or the blacked-out cells) that
//            fits only in as many places as copies are left.
//   Level 2: a letter whose every place rules out another letter somewhere; a cell whose every
//            possible letter rules out a letter somewhere; two cells that can hold only two
//            letters, and two letters that fit only in two cells; a letter that cannot go
//            in a cell because it would leave another letter too few places.
//   Level 3: a letter tried in a cell, followed with the deductions of levels 1 and 2 until
//            the board contradicts itself, so that the letter cannot go there.
#pragma once

#include <array>
#include <string>

#include "puzzle/board.h"
#include "solvers/search/searches.h"

namespace spandle {

enum class TTechnique {
  NakedSingle,    // "this cell can hold only this letter"
  HiddenSingle,   // "this letter fits only here"
  LetterShutOut,  // wherever the letter goes, it rules out that letter in that cell
  CellShutOut,    // whatever the cell holds, it rules out that letter in that cell
  Pair,           // two cells for two letters
  Crowding,       // the letter there would leave another letter no room for its copies
  Trial,          // trying a letter leads to a contradiction
};
inline constexpr int kTechniqueCount = 7;
inline constexpr int kMaxDeductionLevel = 3;

int TechniqueLevel(TTechnique technique);  // 1, 2 or 3
// "one letter left", "one place left", "letter shut-out", "cell shut-out", "pair",
// "crowding", "trial"
const char* TechniqueName(TTechnique technique);
// "singles", "pairs and blocks", "trial and error"
const char* LevelName(int level);

struct TDeductionResult {
  enum Kind {
    Solved,         // every blank cell filled by deductions
    Stuck,          // the deductions up to the level allowed ran out first
    Contradiction,  // the deductions showed that the puzzle has no solution
    Invalid,        // a given letter is not in the letter set (`message` says which)
  } kind = Stuck;
  int level = 0;  // the hardest level used (0: nothing was left to place)
  std::string message;
  TBoardrec board;                          // the puzzle with every cell the deductions filled
  std::array<int, kTechniqueCount> uses{};  // deductions made, by technique
};

// Solves with the techniques of levels 1 to `maxLevel`, always taking the easiest deduction
// that is left, so that `level` is the least a person needs.
TDeductionResult SolveByDeduction(const TPuzzle& puzzle, int maxLevel = kMaxDeductionLevel);

}  // namespace spandle
