// The analysis of grids into cell lists and letter strings, and the label texts.
#include <gtest/gtest.h>

#include "puzzle/analysis.h"

namespace spandle {
namespace {

// The first index is the column and the second the row, while RowStrings gives whole rows: b[2][0]
// is the third character of the first string.
TEST(Board, DefaultBoardIsIndexedColumnFirst) {
  const TBoardrec b = DefaultPuzzleBoard();
  EXPECT_EQ(b[2][0], 'D');
  EXPECT_EQ(b[0][0], '.');
  EXPECT_EQ(b[1][0], ' ');
  EXPECT_EQ(b.RowStrings(), (std::vector<std::string>{". D.", ". G ", "   I", "... "}));
}

// A refused grid comes back with no columns, so callers test Cols() for 0. Six columns are too
// many, whether they come from rows or from the constructor.
TEST(Board, FromRowsRejectsRaggedOrOversizedRows) {
  EXPECT_EQ(TBoardrec::FromRows({"AB", "C"}).Cols(), 0);
  EXPECT_EQ(TBoardrec::FromRows({"ABCDEF"}).Cols(), 0);
  EXPECT_EQ(TBoardrec::FromRows({}).Cols(), 0);
  EXPECT_EQ(TBoardrec(6, 3).Cols(), 0);
}

TEST(AnalysePuzzle, DefaultPuzzle) {
  const PuzzleAnalysis a = AnalysePuzzle(DefaultPuzzleBoard(), kDefaultLetters);
  ASSERT_TRUE(a.ok);
  // The 4 x 4 grid has 6 black cells, which leaves 10 open: 7 empty and 3 with a given letter.
  EXPECT_EQ(a.EmptyCount, 7);
  EXPECT_EQ(a.OpenCount, 10);
  EXPECT_EQ(a.PrefillCount, 3);
  // Cells are listed column by column, from the top down in each, and this comparison depends on
  // that order.
  EXPECT_EQ(a.EmptyCells, (TCellList{{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 1}, {3, 3}}));
  EXPECT_EQ(a.PrefillCells, (TCellList{{2, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(a.FillLetters, "ABCDEFGHIJ");
  EXPECT_EQ(a.PlaceLetters, "ABCEFHJ");
  EXPECT_EQ(a.UnusedLetters, "ABCEFHJ");
  EXPECT_FALSE(a.NeedsExtraBlacks());
  EXPECT_EQ(LetterLabelText(a.FillLetters), "All fill letters: A, B, C, D, E, F, G, H, I, J");
  EXPECT_EQ(AvailLabelText(a.UnusedLetters), "Available letters: A, B, C, E, F, H, J");
}

TEST(AnalysePuzzle, GivenLetterOutsideTheSetFailsWithPartialState) {
  const PuzzleAnalysis a = AnalysePuzzle(DefaultPuzzleBoard(), "ABCEFGHIJK");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.message, "Prefiiled letter D is not one of the first 10 letters, correct and retry");
  EXPECT_EQ(a.FillLetters, "ABCEFGHIJK");
  EXPECT_EQ(a.UnusedLetters, "ABCEFGHIJK");  // D is the first given letter: nothing removed yet
  // The cells are counted in full even though the letter check fails.
  EXPECT_EQ(a.EmptyCount, 7);
}

TEST(AnalysePuzzle, RepeatedGivenLettersUseUpCopies) {
  TBoardrec grid(3, 3);
  grid[0][0] = 'A';
  grid[2][2] = 'A';
  // Each given A takes out one copy, and the letters left keep their order: 12 letters become 10.
  const PuzzleAnalysis twice = AnalysePuzzle(grid, "ABCDEFABCDEF");
  ASSERT_TRUE(twice.ok);
  EXPECT_EQ(twice.UnusedLetters, "BCDEFBCDEF");
  // The first A uses up the only copy, so the second one fails, and the letters stay as they were
  // after the first removal.
  const PuzzleAnalysis once = AnalysePuzzle(grid, "ABCDEF");
  EXPECT_FALSE(once.ok);
  EXPECT_EQ(once.message,
            "Prefiiled letter A is not one of the first 9 letters, correct and retry");
  EXPECT_EQ(once.UnusedLetters, "BCDEF");
  EXPECT_EQ(once.PlaceLetters, "BCDEF");
}

TEST(AnalysePuzzle, SurplusBlanksAndEmptyLetterSet) {
  // 12 letters cannot fill 16 empty cells, so 4 blanks are left over.
  const PuzzleAnalysis surplus = AnalysePuzzle(TBoardrec(4, 4), "ABCDEFABCDEF");
  EXPECT_EQ(surplus.EmptyCount, 16);
  EXPECT_TRUE(surplus.NeedsExtraBlacks());
  const PuzzleAnalysis none = AnalysePuzzle(TBoardrec(3, 3), "");
  // With no given letters there is nothing to miss in the set, so an empty set still passes.
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(LetterLabelText(none.FillLetters), "All fill letters: ");
  EXPECT_EQ(AvailLabelText(none.UnusedLetters), "Available letters: ");
  EXPECT_TRUE(none.NeedsExtraBlacks());
}

TEST(RecountUnused, RemovesOneOccurrencePerLetterOnTheBoard) {
  TBoardrec grid = TBoardrec::FromRows({"AAB", "...", "  C"});
  // The two As, the B and the C each remove one letter from the five, and D is left.
  EXPECT_EQ(RecountUnused(grid, "ABCDA"), "D");
  EXPECT_EQ(RecountUnused(grid, "AB"), "");  // the second A finds nothing left
  EXPECT_EQ(RecountUnused(grid, "ZA.Y"),
            "ZY");  // a full stop among the letters matches a black cell
  EXPECT_EQ(RecountUnused(TBoardrec::FromRows({"ABC", "DEF", "GHI"}), "ABCDEFGHI"), "");
}

TEST(SmallHelpers, PrefillCellAndLetterIn) {
  const TCellList cells{{1, 2}, {3, 0}};
  // The second argument is how many entries to search: with 2, the cell (3, 0) at index 1 is
  // reached.
  EXPECT_TRUE(IsPrefillCell(cells, 2, 3, 0));
  EXPECT_FALSE(IsPrefillCell(cells, 1, 3, 0));  // entries beyond the count are never looked at
  // A count of 0 finds nothing, even for the cell that is first in the list.
  EXPECT_FALSE(IsPrefillCell(cells, 0, 1, 2));
  EXPECT_FALSE(LetterIn('A', ""));
  EXPECT_FALSE(LetterIn(' ', "ABC"));
  EXPECT_TRUE(LetterIn('C', "ABC"));
}

}  // namespace
}  // namespace spandle
