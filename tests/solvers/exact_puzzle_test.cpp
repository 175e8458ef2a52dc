// The exact solver's one reading of a puzzle: which blank cells the givens leave each kind of
// letter, and how the kinds fall into chains.
#include <gtest/gtest.h>

#include "solvers/exact/exact_puzzle.h"

namespace spandle {
namespace {

// The cells of `p` a kind may take, as a picture row by row: 'x' allowed, '-' ruled out, and
// the board's own code where the cell is not blank.
std::string Picture(const TExactPuzzle& p, TCellMask allowed) {
  std::string picture;
  for (int r = 0; r < p.board.Rows(); ++r) {
    if (r > 0) picture += '/';
    for (int c = 0; c < p.board.Cols(); ++c) {
      const int v = p.VarAt({c, r});
      picture += v < 0 ? p.board[c][r] : (allowed >> v & 1 ? 'x' : '-');
    }
  }
  return picture;
}

TEST(ExactPuzzle, GivensRuleOutTheCellsTheirRulesForbid) {
  // C given in the corner of a 4 x 3 board, a black cell beside it.
  const TBoardrec board = TBoardrec::FromRows({"C.  ", "    ", "    "});
  struct Case {
    char letter;
    bool consec, diag;
    const char* allowed;
  };
  const Case cases[] = {
      {'B', true, false, "C.xx/--xx/xxxx"},   // next in code: not touching the C
      {'C', true, false, "C.xx/--xx/xxxx"},   // the same letter touches no copy either
      {'E', true, false, "C.xx/xxxx/xxxx"},   // two codes away: anywhere
      {'C', false, true, "C.--/--xx/-x-x"},   // DiagRule: off the C's row, column, diagonals
      {'B', false, true, "C.xx/xxxx/xxxx"},   // a different letter is not in line with it
      {'C', true, true, "C.--/--xx/-x-x"},    // both rules: both cuts
      {'B', false, false, "C.xx/xxxx/xxxx"},  // no rule: no cut
  };
  for (const Case& c : cases) {
    const TExactPuzzle p = DescribePuzzle(board, std::string(1, c.letter), {c.consec, c.diag});
    ASSERT_EQ(p.kinds, 1);
    EXPECT_EQ(Picture(p, p.allowed[0]), c.allowed)
        << c.letter << " ConsecRule " << c.consec << " DiagRule " << c.diag;
  }
}

TEST(ExactPuzzle, KindsInCodeOrderChainedUnderConsecRuleOnly) {
  const TBoardrec board(4, 3, kBlank);
  const TExactPuzzle p = DescribePuzzle(board, "DBA.BCF", {true, false});
  ASSERT_EQ(p.kinds, 5);  // the full stop is a black cell, not a kind
  EXPECT_EQ(std::string(p.code.data(), 5), "ABCDF");
  const int copies[] = {1, 2, 1, 1, 1};
  const bool chained[] = {false, true, true, true, false};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(p.copies[j], copies[j]) << j;
    EXPECT_EQ(p.chained[j], chained[j]) << j;
  }
  EXPECT_EQ(p.letters, 6);
  for (bool chain : DescribePuzzle(board, "ABC", {false, true}).chained) EXPECT_FALSE(chain);
  EXPECT_FALSE(DescribePuzzle(TBoardrec(3, 3, kBlack), "A", {true, false}).fits);
}

}  // namespace
}  // namespace spandle
