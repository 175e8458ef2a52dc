// The exact solver against the window's recursive search on small random puzzles: a board the
// recursive search shows is one of the exact solver's solutions, and a puzzle the exact solver
// proves unsolvable is one where the recursive search finds nothing.
#include <gtest/gtest.h>

#include <random>

#include "solvers/exact/exact_solver.h"
#include "solvers/search/searches.h"

namespace spandle {
namespace {

// Ends a recursive search that runs too long; such puzzles are left out of the comparison.
class TCallBudget final : public TSearchControl {
 public:
  void Report(const TBoardrec&, std::int64_t total) override { calls_ = total; }
  bool StopRequested() override { return calls_ > 200000; }

 private:
  std::int64_t calls_ = 0;
};

TPuzzle RandomPuzzle(std::mt19937& rng) {
  const std::string alphabet = "ABCDEFG";
  const int cols = 3 + static_cast<int>(rng() % 2), rows = 3 + static_cast<int>(rng() % 2);
  TBoardrec board(cols, rows, kBlank);
  std::string letters;
  int blanks = 0;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const unsigned roll = rng() % 10;
      if (roll < 3) {
        board[c][r] = kBlack;
      } else if (roll < 4) {
        board[c][r] = alphabet[rng() % alphabet.size()];
        letters += board[c][r];
      } else {
        ++blanks;
      }
    }
  // Mostly as many letters as blanks, sometimes one or two cells to black out.
  const int toPlace = std::max(0, blanks - static_cast<int>(rng() % 3));
  for (int i = 0; i < toPlace; ++i) letters += alphabet[rng() % alphabet.size()];
  std::shuffle(letters.begin(), letters.end(), rng);
  return {board, letters, TRules{rng() % 4 != 0, rng() % 2 == 0}};
}

TEST(ExactVsRecursive, AgreeOnRandomPuzzles) {
  std::mt19937 rng(7781);
  int solvedByBoth = 0, unsolvable = 0, clashing = 0;
  for (int n = 0; n < 300; ++n) {
    const TPuzzle p = RandomPuzzle(rng);
    TCallBudget budget;
    const TSearchResult recursive = RecursiveSearch(p, budget);
    if (recursive.stopped) continue;
    TNoControl none;
    const TCountResult exact = CountSolutions(p, 0, none);
    SCOPED_TRACE(::testing::PrintToString(p.grid.RowStrings()) + " " + p.letters);
    ASSERT_TRUE(exact.complete);
    if (GivenClash(p.grid, p.rules)) {
      // The recursive search never tests two givens against each other; the exact solver
      // says such a puzzle has no solution.
      EXPECT_EQ(exact.solutions, 0u);
      EXPECT_TRUE(exact.clash.has_value());
      ++clashing;
      continue;
    }
    if (recursive.outcome == TSearchOutcome::Solved) {
      EXPECT_GT(exact.solutions, 0u);
      // The recursive search's board, given to the hint as the player's board, completes
      // the puzzle: every placement agrees with the exact solver's model.
      EXPECT_EQ(FindHint(p, recursive.board, none).kind, THintResult::Complete)
          << ::testing::PrintToString(recursive.board.RowStrings());
      ++solvedByBoth;
    } else {
      EXPECT_EQ(exact.solutions, 0u);
      ++unsolvable;
    }
  }
  // The generator must give both kinds of puzzle, or the comparison proves little.
  EXPECT_GT(solvedByBoth, 20);
  EXPECT_GT(unsolvable, 20);
  EXPECT_GT(clashing, 5);
}

}  // namespace
}  // namespace spandle
