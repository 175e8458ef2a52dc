// The level of any puzzle with one solution: the least level of deductions a person needs
// (1, 2, 3), or beyond 3 when trials are not enough.
#pragma once

#include <string>

#include "puzzle/puzzle.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

struct TPuzzleLevel {
  bool rated = false;  // false: the puzzle has no solution or several, or cannot be read
  int level = 0;       // 1..3, or 4 for beyond 3 (0 when nothing is left to place)
};
inline constexpr int kBeyondLevels = 4;

TPuzzleLevel RatePuzzle(const TPuzzle& puzzle, TSearchControl& control);
// The level of a puzzle already known to have one solution.
int RateOneSolution(const TPuzzle& puzzle);
// "1", "2", "3" or "beyond 3".
std::string LevelText(int level);
// "Level 2 (pairs and blocks)." or "Level beyond 3 (trials are not enough)."
std::string LevelSentence(int level);
// What is said of a puzzle just built: "This puzzle has exactly one solution. Level 2 (pairs
// and blocks).", or that it has no solution or more than one, or why it cannot be read; empty
// when stopped first.
std::string RatingText(const TPuzzle& puzzle, TSearchControl& control);

}  // namespace spandle
