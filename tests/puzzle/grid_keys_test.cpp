// Typing on the grid in Play and Build mode, and the advance to the next blank cell.
#include <gtest/gtest.h>

#include "puzzle/analysis.h"
#include "puzzle/grid_keys.h"

namespace spandle {
namespace {

struct PlayCase {
  const char* name;
  std::vector<std::string> rows;  // the default puzzle as the player has it
  TPoint cell;
  char key;
  TPlayKey::Kind kind;
  std::optional<TPoint> blanked;
};

class PlayKeyTest : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayKeyTest, OnTheDefaultPuzzle) {
  const PlayCase& c = GetParam();
  const PuzzleAnalysis a = AnalysePuzzle(DefaultPuzzleBoard(), kDefaultLetters);
  const TBoardrec grid = TBoardrec::FromRows(c.rows);
  const std::string unused = RecountUnused(grid, a.FillLetters);
  const TPlayKey k = PlayKey(grid, c.cell, c.key,
                             {a.FillLetters, a.PlaceLetters, unused, a.PrefillCells, a.PrefillCount});
  EXPECT_EQ(k.kind, c.kind);
  EXPECT_EQ(k.blanked, c.blanked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayKeyTest,
    testing::Values(
        PlayCase{"FreeLetter", {". D.", ". G ", "   I", "... "}, {1, 0}, 'A', TPlayKey::Written, {}},
        PlayCase{"NotALetterOfThePuzzle", {". D.", ". G ", "   I", "... "}, {1, 0}, 'Z',
                 TPlayKey::Refused, {}},
        PlayCase{"LetterOnAGivenCell", {". D.", ". G ", "   I", "... "}, {2, 0}, 'A',
                 TPlayKey::Refused, {}},
        PlayCase{"SpaceErasesAGivenCell", {". D.", ". G ", "   I", "... "}, {2, 0}, ' ',
                 TPlayKey::Written, {}},
        PlayCase{"EveryCopyGiven", {". D.", ". G ", "   I", "... "}, {1, 0}, 'D', TPlayKey::Ignored, {}},
        PlayCase{"BackspaceIsRefused", {". D.", ". G ", "   I", "... "}, {1, 0}, '\b',
                 TPlayKey::Refused, {}},
        // A placed at (3,1) and typed again at (1,0): the copy in column order moves.
        PlayCase{"LetterMoves", {". D.", ". GA", "   I", "... "}, {1, 0}, 'A', TPlayKey::Written,
                 TPoint{3, 1}},
        PlayCase{"SameCellBlanksItself", {".AD.", ". G ", "   I", "... "}, {1, 0}, 'A',
                 TPlayKey::Written, TPoint{1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayKey, AMovedLetterIsNeverAGivenCopy) {
  // A given A at (0,0) and a placed A at (2,2), the letter set holding A twice.
  const TBoardrec grid = TBoardrec::FromRows({"A  ", "   ", "  A"});
  const PuzzleAnalysis a = AnalysePuzzle(TBoardrec::FromRows({"A  ", "   ", "   "}), "AAB");
  const std::string unused = RecountUnused(grid, a.FillLetters);
  const TPlayKey k = PlayKey(grid, {1, 1}, 'A',
                             {a.FillLetters, a.PlaceLetters, unused, a.PrefillCells, a.PrefillCount});
  EXPECT_EQ(k.blanked, (TPoint{2, 2}));
}

TEST(BuildKey, RecordsForgetsAndDiscards) {
  TCellList given;
  int count = 0;
  EXPECT_EQ(BuildKey('A', {1, 1}, ' ', given, count), 'A');
  EXPECT_EQ(BuildKey('B', {1, 1}, 'A', given, count), 'B');  // recorded once only
  EXPECT_EQ(BuildKey('7', {0, 0}, ' ', given, count), '7');  // no filter on what is given
  EXPECT_EQ(count, 2);
  EXPECT_EQ(BuildKey('.', {0, 0}, '7', given, count), '.');  // stays recorded
  EXPECT_EQ(count, 2);
  EXPECT_EQ(BuildKey(' ', {1, 1}, 'B', given, count), std::nullopt);  // no longer given
  EXPECT_EQ(given, (TCellList{{0, 0}}));
  EXPECT_EQ(BuildKey(' ', {2, 2}, ' ', given, count), ' ');  // a space on a blank is recorded
  EXPECT_EQ(count, 2);
  for (char breaking : {'\r', '\n', '\0'}) EXPECT_EQ(BuildKey(breaking, {2, 0}, ' ', given, count), std::nullopt);
  EXPECT_EQ(count, 2);
}

TEST(NextEmptyCell, RowByRowWrappingWithTheStartLast) {
  const TBoardrec grid = TBoardrec::FromRows({"A B", "CDE", " FG"});
  EXPECT_EQ(NextEmptyCell(grid, {1, 0}), (TPoint{0, 2}));
  EXPECT_EQ(NextEmptyCell(grid, {0, 2}), (TPoint{1, 0}));  // wraps to the first row
  EXPECT_EQ(NextEmptyCell(TBoardrec::FromRows({"A B", "CDE", "HFG"}), {1, 0}), (TPoint{1, 0}));
  EXPECT_EQ(NextEmptyCell(TBoardrec::FromRows({"AHB", "CDE", "IFG"}), {1, 0}), std::nullopt);
}

}  // namespace
}  // namespace spandle
