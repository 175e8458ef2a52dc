// Hints: the next letter to place on the player's board, or the first one that is wrong.
#pragma once

#include <string>

#include "puzzle/board.h"
#include "solvers/jobs/search_control.h"
#include "solvers/search/searches.h"

namespace spandle {

inline constexpr const char* kHintBoardMismatchMessage =
    "The board does not have the size of the puzzle.";

struct THintResult {
  // Complete: the board has no blank cell left and is one of the solutions.
  // Failed: no memory or no thread for the work; the message says which.
  enum Kind {
    Placed,
    WrongLetter,
    NoSolution,
    Invalid,
    Stopped,
    Complete,
    Failed
  } kind = NoSolution;
  TPoint cell;        // Placed: the cell to fill; WrongLetter: the wrong cell
  char letter = ' ';  // the letter to place ('.' when only blacks are left), or the wrong one
  // WrongLetter: "The letter X at column c, row r is not part of any solution."; NoSolution:
  // the GivenClashMessage when two givens clash (else empty).
  std::string message;
};

// `puzzle` is the puzzle as restarted (givens); `grid` is what the player has on the board now:
// its letters and blacked-out cells at the puzzle's blank cells are the player's placements.
THintResult FindHint(const TPuzzle& puzzle, const TBoardrec& grid, TSearchControl& control);

}  // namespace spandle
