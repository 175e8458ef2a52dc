// The board's maps that keep its blank cells: which of the eight turns and mirror images a
// board keeps, and each map's image of any set of cells, read from its byte tables, as the
// images of the cells one by one.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "solvers/exact/exact_puzzle.h"
#include "solvers/exact/exact_symmetry.h"

namespace spandle {
namespace {

struct TCase {
  const char* name;
  std::vector<std::string> rows;
  int maps;  // besides the identity
};

TEST(BoardSymmetries, KeepTheBlankCellsAndMapEveryCellOfASet) {
  const TCase cases[] = {
      {"open 5 x 5", {"     ", "     ", "     ", "     ", "     "}, 7},
      {"5 x 5, black in the centre", {"     ", "     ", "  .  ", "     ", "     "}, 7},
      {"5 x 5, black in a corner", {".    ", "     ", "     ", "     ", "     "}, 1},
      {"5 x 5, black off every axis", {"     ", ".    ", "     ", "     ", "     "}, 0},
      {"open 5 x 4", {"     ", "     ", "     ", "     "}, 3},
      {"open 3 x 3", {"   ", "   ", "   "}, 7},
      {"4 x 4, given in the corner", {"A   ", "    ", "    ", "    "}, 1},
  };
  std::mt19937 rng(31);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TExactPuzzle puzzle = DescribePuzzle(TBoardrec::FromRows(c.rows), "", TRules{});
    const TBoardSymmetries maps(puzzle);
    ASSERT_EQ(maps.Count(), c.maps);
    const TCellMask all = puzzle.All();
    for (int g = 0; g < maps.Count(); ++g) {
      // One cell goes to one cell, no two to the same: the blank cells map onto themselves.
      std::array<TCellMask, kMaxCells> image{};
      TCellMask seen = 0;
      for (int v = 0; v < puzzle.vars; ++v) {
        image[v] = maps.Map(g, TCellMask{1} << v);
        EXPECT_EQ(std::popcount(image[v]), 1) << "map " << g << ", cell " << v;
        seen |= image[v];
      }
      EXPECT_EQ(seen, all) << "map " << g;
      for (int n = 0; n < 200; ++n) {
        const TCellMask cells = static_cast<TCellMask>(rng()) & all;
        TCellMask expected = 0;
        for (int v = 0; v < puzzle.vars; ++v)
          if (cells >> v & 1) expected |= image[v];
        EXPECT_EQ(maps.Map(g, cells), expected) << "map " << g << ", cells " << cells;
      }
      EXPECT_EQ(maps.Map(g, all), all);
    }
  }
}

}  // namespace
}  // namespace spandle
