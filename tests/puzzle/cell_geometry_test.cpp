// The cell geometry the exact solver builds its masks from agrees with the placement rules'
// own scans: for every pair of cells of a 5 x 4 and a 4 x 5 grid, two copies of a letter touch
// exactly when NeighbourConflict sees them, and share a line exactly when the row, column and
// diagonal checks do.
#include <gtest/gtest.h>

#include "puzzle/cell_geometry.h"
#include "puzzle/rules.h"

namespace spandle {
namespace {

TEST(CellGeometry, AgreesWithTheRulesOnEveryPairOfCells) {
  for (const TPoint size : {TPoint{5, 4}, TPoint{4, 5}}) {
    for (int ax = 0; ax < size.X; ++ax)
      for (int ay = 0; ay < size.Y; ++ay)
        for (int bx = 0; bx < size.X; ++bx)
          for (int by = 0; by < size.Y; ++by) {
            const TPoint a{ax, ay}, b{bx, by};
            if (a == b) continue;
            TBoardrec board(size.X, size.Y, kBlack);
            board.at(a) = 'K';
            board.at(b) = 'K';
            const bool touching = NeighbourConflict(board, ax, ay).has_value();
            const bool line =
                RowColConflict(board, ax, ay) || DiagonalConflict(a, board, LetterSetOf('K'));
            EXPECT_EQ(Touching(a, b), touching) << ax << "," << ay << " " << bx << "," << by;
            EXPECT_EQ(OnOneLine(a, b), line) << ax << "," << ay << " " << bx << "," << by;
          }
  }
}

TEST(CellGeometry, NoCellTouchesOrLinesUpWithItself) {
  const TPoint cell{2, 2};
  EXPECT_FALSE(Touching(cell, cell));
  EXPECT_FALSE(OnOneLine(cell, cell));
}

TEST(CellGeometry, InGrid) {
  const TPoint size{3, 4};
  EXPECT_TRUE(InGrid(size, 0, 0));
  EXPECT_TRUE(InGrid(size, 2, 3));
  EXPECT_FALSE(InGrid(size, 3, 0));
  EXPECT_FALSE(InGrid(size, 0, 4));
  EXPECT_FALSE(InGrid(size, -1, 1));
}

// The first conflict a verification names depends on the order the neighbour rule visits the
// touching cells: of two conflicting neighbours it names the one in the column further left,
// and in one column the upper one. Every pair of the eight, each in both roles.
TEST(CellGeometry, TheNeighbourRuleNamesTheLeftThenUpperOfTwoConflicts) {
  const TPoint centre{1, 1};
  for (int ax = 0; ax < 3; ++ax)
    for (int ay = 0; ay < 3; ++ay)
      for (int bx = 0; bx < 3; ++bx)
        for (int by = 0; by < 3; ++by) {
          const TPoint a{ax, ay}, b{bx, by};
          if (a == centre || b == centre || a == b) continue;
          TBoardrec board(3, 3, kBlack);
          board.at(centre) = 'K';
          board.at(a) = 'K';  // the same letter
          board.at(b) = 'L';  // the next one
          const TPoint first = ax < bx || (ax == bx && ay < by) ? a : b;
          EXPECT_EQ(NeighbourConflict(board, centre.X, centre.Y), first)
              << ax << "," << ay << " " << bx << "," << by;
        }
}

TEST(SameOrNextInCode, IsTheNeighbourRulesLetterTest) {
  EXPECT_TRUE(SameOrNextInCode('C', 'C'));
  EXPECT_TRUE(SameOrNextInCode('C', 'D'));
  EXPECT_TRUE(SameOrNextInCode('D', 'C'));
  EXPECT_FALSE(SameOrNextInCode('C', 'E'));
  // Codes compare as unsigned bytes: 0x80 follows 0x7F, and 0xFF and 0 are far apart.
  EXPECT_TRUE(SameOrNextInCode('\xFF', '\xFE'));
  EXPECT_FALSE(SameOrNextInCode('\xFF', '\0'));
  EXPECT_TRUE(SameOrNextInCode('\x80', '\x7F'));
}

}  // namespace
}  // namespace spandle
