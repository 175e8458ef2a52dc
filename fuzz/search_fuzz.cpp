// Any bytes decoded into a small puzzle (grid size, letter set with repeats, givens, blacks,
// both rules). The recursive search, the permutation search (where it serves the puzzle) and
// the exact count agree on whether there is a solution; every board they report keeps the
// puzzle's givens and blacks, fills each blank cell with one of the letters to place (or blacks
// it out) using each exactly once, and breaks no rule; a count to a limit never exceeds the
// full count. Puzzles that fail the analysis fail it in every search with the same message.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "puzzle/analysis.h"
#include "puzzle/rules.h"
#include "solvers/brute_force.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/search/searches.h"

namespace spandle {
namespace {

// Ends a search after a budget of steps; a search stopped so is left out of the comparison.
class TBudget final : public TSearchControl {
 public:
  explicit TBudget(std::int64_t steps) : budget_(steps) {}
  void Report(const TBoardrec&, std::int64_t total) override { total_ = total; }
  bool StopRequested() override { return total_ > budget_; }

 private:
  std::int64_t budget_;
  std::int64_t total_ = 0;
};

class TBytes {
 public:
  TBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  unsigned Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

TPuzzle Decode(TBytes& in) {
  const unsigned shape = in.Next(), flags = in.Next();
  const int cols = 3 + static_cast<int>(shape % 3), rows = 3 + static_cast<int>(shape / 3 % 3);
  const int kinds = 2 + static_cast<int>(flags % 7);  // letters drawn from A.. on
  const char first = (flags & 0x08) ? '!' : 'A';      // '!' is next in code to the space
  TPuzzle p{TBoardrec(cols, rows, kBlank), "", {(flags & 0x10) != 0, (flags & 0x20) != 0}};
  int blanks = 0;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const unsigned b = in.Next();
      char& cell = p.grid[c][r];
      if (b % 8 < 3 && blanks < 9) {
        ++blanks;  // a blank; at most nine keep the searches short
      } else if (b % 8 < 6 || b % 8 == 7 || blanks >= 9) {
        cell = b % 8 == 7 ? static_cast<char>(first + b / 8 % kinds) : kBlack;
        if (cell != kBlack) p.letters += cell;
      } else {
        cell = kBlack;
      }
    }
  const unsigned toPlace = in.Next() % static_cast<unsigned>(blanks + 2);
  for (unsigned i = 0; i < toPlace; ++i) p.letters += static_cast<char>(first + in.Next() % kinds);
  // Now and then a letter set the analysis must refuse.
  const unsigned spoil = in.Next();
  if (spoil == 1) p.letters += kBlank;
  if (spoil == 2) p.letters.insert(p.letters.begin(), kBlack);
  if (spoil == 3 && !p.letters.empty()) p.letters.pop_back();
  return p;
}

// The board keeps the puzzle's givens and blacks, leaves no blank, and puts the letters to
// place on the blank cells, each once, the rest of those cells blacked out; no rule is broken
// except between two givens, which no search compares.
void CheckBoard(const TPuzzle& p, const PuzzleAnalysis& a, const TBoardrec& board) {
  FUZZ_CHECK(board.Size() == p.grid.Size());
  std::string placed;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) {
      const char was = p.grid[c][r], is = board[c][r];
      FUZZ_CHECK(is != kBlank);
      if (was != kBlank)
        FUZZ_CHECK(is == was);
      else if (is != kBlack)
        placed += is;
    }
  std::string expected = a.UnusedLetters;
  std::sort(placed.begin(), placed.end());
  std::sort(expected.begin(), expected.end());
  FUZZ_CHECK(placed == expected);
  FUZZ_CHECK(testing::BruteValid(p.grid, board, p.rules));
}

}  // namespace
}  // namespace spandle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spandle;
  TBytes in(data, size);
  const TPuzzle p = Decode(in);
  const PuzzleAnalysis a = AnalysePuzzle(p.grid, p.letters);

  TBudget recursiveBudget(20000), permutationBudget(50000);
  TNoControl none;
  const TSearchResult recursive = RecursiveSearch(p, recursiveBudget);
  const bool served = !PermutationRefusal(a.UnusedLetters.size(), a.EmptyCount, p.rules);
  const TSearchResult permutation = PermutationSearch(p, permutationBudget);
  const TCountResult count = CountSolutions(p, 0, none);
  const TSolutionCount limit = 1 + in.Next() % 3;
  const TCountResult limited = CountSolutions(p, limit, none);

  if (!a.ok) {
    for (TSearchOutcome outcome :
         {recursive.outcome, permutation.outcome, count.outcome, limited.outcome})
      FUZZ_CHECK(outcome == TSearchOutcome::Invalid);
    FUZZ_CHECK(recursive.message == a.message && count.message == a.message);
    return 0;
  }
  FUZZ_CHECK(count.outcome != TSearchOutcome::Invalid && count.outcome != TSearchOutcome::Failed);
  FUZZ_CHECK(count.complete && !count.stopped);
  const bool solvable = count.solutions > 0;
  // Givens that already break the rules leave no solution for the count; the two searches,
  // which test only the cells they fill, may still "solve" such a puzzle.
  const bool clash = GivenClash(p.grid, p.rules).has_value();
  if (clash) FUZZ_CHECK(!solvable);
  FUZZ_CHECK((count.outcome == TSearchOutcome::Solved) == solvable);
  if (solvable) CheckBoard(p, a, count.first);

  FUZZ_CHECK(limited.solutions <= count.solutions && limited.solutions <= limit);
  FUZZ_CHECK(limited.solutions == std::min(limit, count.solutions));
  FUZZ_CHECK(limited.complete == (count.solutions < limit));
  if (limited.solutions > 0) CheckBoard(p, a, limited.first);

  if (clash) return 0;
  if (!recursive.stopped) {
    FUZZ_CHECK((recursive.outcome == TSearchOutcome::Solved) == solvable);
    if (solvable) CheckBoard(p, a, recursive.board);
  }
  if (!served) {
    FUZZ_CHECK(permutation.outcome == TSearchOutcome::Refused);
  } else if (!permutation.stopped) {
    FUZZ_CHECK((permutation.outcome == TSearchOutcome::Solved) == solvable);
    if (solvable) CheckBoard(p, a, permutation.board);
  }
  return 0;
}
