// The Black and Prefill values: coding a grid, and decoding with its refusals.
#include <gtest/gtest.h>

#include "library/cell_coding.h"

namespace spandle {
namespace {

TEST(CellCoding, EncodesTheDefaultPuzzleInColumnOrderAndGivenOrder) {
  const TBoardrec grid = DefaultPuzzleBoard();
  // Each group is a column digit, a row digit and a comma, with columns as the outer order: 03 is
  // column 0, row 3, and comes before 13, which is column 1, row 3.
  EXPECT_EQ(EncodeBlack(grid), "00,01,03,13,23,30,");
  EXPECT_EQ(EncodePrefill(grid, {{3, 2}, {2, 0}}), "32I,20D,");  // the order given, not sorted
  EXPECT_EQ(EncodePrefill(grid, {}), "");
  EXPECT_EQ(EncodeBlack(TBoardrec(3, 3)), "");
}

TEST(CellCoding, PrefillStoresTheCellAsItIsNowAndSkipsCellsOffTheGrid) {
  TBoardrec grid(3, 3);
  grid[0][0] = kBlack;  // recorded as given, blacked out later
  grid[2][1] = 'Q';
  // A black cell is written as a full stop and a blank one as a space, so both keep three
  // characters. Columns run from 0 to 2 here, so {3, 0} and {-1, 2} give no group.
  EXPECT_EQ(EncodePrefill(grid, {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {-1, 2}}), "00.,11 ,21Q,");
}

TEST(CellCoding, DecodesWithOrWithoutTheFinalSeparatorAndIgnoresSeparators) {
  const auto black = DecodeBlack("00,11");
  ASSERT_TRUE(black.error.empty());
  // Stops the test on a wrong count, so that the indexing below cannot read past the end.
  ASSERT_EQ(black.cells.size(), 2u);
  EXPECT_EQ(black.cells[1].column, 1);
  EXPECT_EQ(black.cells[1].row, 1);
  EXPECT_EQ(black.cells[1].code, kBlack);

  const auto prefill = DecodePrefill("20D;32I");
  ASSERT_TRUE(prefill.error.empty());
  ASSERT_EQ(prefill.cells.size(), 2u);
  EXPECT_EQ(prefill.cells[0].code, 'D');
  EXPECT_EQ(prefill.cells[1].column, 3);
  EXPECT_EQ(prefill.cells[1].code, 'I');

  EXPECT_TRUE(DecodeBlack("").cells.empty());
  EXPECT_TRUE(DecodeBlack("").error.empty());
}

TEST(CellCoding, RefusesBadGroups) {
  struct Case {
    bool prefill;
    const char* value;
    const char* error;
  };
  const Case cases[] = {
      {false, "0", "entry 1 (\"0\") is cut short"},
      {false, "00,1", "entry 2 (\"1\") is cut short"},
      {false, "x0,", "entry 1 (\"x0,\") has a column that is not a digit"},
      {false, "00,1-,", "entry 2 (\"1-,\") has a row that is not a digit"},
      {true, "20", "entry 1 (\"20\") is cut short"},
      {true, "20D,3", "entry 2 (\"3\") is cut short"},
      {true, "2AD,", "entry 1 (\"2AD,\") has a row that is not a digit"},
  };
  for (const Case& c : cases) {
    const auto result = c.prefill ? DecodePrefill(c.value) : DecodeBlack(c.value);
    EXPECT_EQ(result.error, c.error) << c.value;
    // One bad group empties the whole result: in "00,1" the first group is sound, yet its cell is
    // not returned beside the error about entry 2.
    EXPECT_TRUE(result.cells.empty()) << c.value;
  }
}

}  // namespace
}  // namespace spandle
