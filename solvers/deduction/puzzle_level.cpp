// Rating a puzzle: first the one solution, then the deductions.
#include "solvers/deduction/puzzle_level.h"

#include "solvers/deduction/deduction_solver.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {

// Counts solutions with a limit of 2, and rates by deduction only when the count ends complete at
// exactly 1, since one solution from an unfinished count does not prove there is no second.
// RatingText makes the same count before calling RateOneSolution, which does not check uniqueness
// itself.
TPuzzleLevel RatePuzzle(const TPuzzle& puzzle, TSearchControl& control) {
  TPuzzleLevel rating;
  const TCountResult count = CountSolutions(puzzle, 2, control);
  if (count.outcome != TSearchOutcome::Solved || count.solutions != 1 || !count.complete)
    return rating;
  rating.rated = true;
  rating.level = RateOneSolution(puzzle);
  return rating;
}

int RateOneSolution(const TPuzzle& puzzle) {
  const TDeductionResult deduced = SolveByDeduction(puzzle);
  // Any end but Solved becomes 4, which LevelText and LevelSentence put into words instead of a
  // number.
  return deduced.kind == TDeductionResult::Solved ? deduced.level : kBeyondLevels;
}

std::string LevelText(int level) {
  return level >= kBeyondLevels ? "beyond 3" : std::to_string(level);
}

std::string LevelSentence(int level) {
  if (level >= kBeyondLevels) return "Level beyond 3 (trials are not enough).";
  return "Level " + LevelText(level) + " (" + LevelName(level) + ").";
}

std::string RatingText(const TPuzzle& puzzle, TSearchControl& control) {
  const TCountResult count = CountSolutions(puzzle, 2, control);
  if (count.stopped) return {};
  // Clashing givens come back as a complete count of 0, so they are caught here to keep their own
  // message.
  if (count.outcome == TSearchOutcome::Invalid || count.outcome == TSearchOutcome::Failed ||
      count.clash)
    return count.message;
  // Two solutions end the count: the puzzle has more than one.
  if (count.solutions > 1) return "This puzzle has more than one solution.";
  if (count.solutions == 0 || !count.complete) return CheckMessage(count);
  return CheckMessage(count) + " " + LevelSentence(RateOneSolution(puzzle));
}

}  // namespace spandle
