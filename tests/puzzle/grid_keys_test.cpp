// Typing on the grid in Play and Build mode, and the advance to the next blank cell.
#include <gtest/gtest.h>

#include "puzzle/analysis.h"
#include "puzzle/grid_keys.h"
#include "puzzle/letter_codes.h"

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
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class PlayKeyTest : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayKeyTest, OnTheDefaultPuzzle) {
  const PlayCase& c = GetParam();
  const PuzzleAnalysis a = AnalysePuzzle(DefaultPuzzleBoard(), kDefaultLetters);
  const TBoardrec grid = TBoardrec::FromRows(c.rows);
  const std::string unused = RecountUnused(grid, a.FillLetters);
  const TPlayKey k = PlayKey(
      grid, c.cell, c.key,
      {a.FillLetters, a.PlaceLetters, unused, a.PrefillCells, a.PrefillCount, a.PuzzleBoard});
  EXPECT_EQ(k.kind, c.kind);
  EXPECT_EQ(k.blanked, c.blanked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayKeyTest,
    testing::Values(
        PlayCase{
            "FreeLetter", {". D.", ". G ", "   I", "... "}, {1, 0}, 'A', TPlayKey::Written, {}},
        PlayCase{"NotALetterOfThePuzzle",
                 {". D.", ". G ", "   I", "... "},
                 {1, 0},
                 'Z',
                 TPlayKey::Refused,
                 {}},
        PlayCase{"LetterOnAGivenCell",
                 {". D.", ". G ", "   I", "... "},
                 {2, 0},
                 'A',
                 TPlayKey::Refused,
                 {}},
        PlayCase{"SpaceErasesAGivenCell",
                 {". D.", ". G ", "   I", "... "},
                 {2, 0},
                 ' ',
                 TPlayKey::Written,
                 {}},
        PlayCase{
            "EveryCopyGiven", {". D.", ". G ", "   I", "... "}, {1, 0}, 'D', TPlayKey::Ignored, {}},
        PlayCase{"BackspaceIsRefused",
                 {". D.", ". G ", "   I", "... "},
                 {1, 0},
                 '\b',
                 TPlayKey::Refused,
                 {}},
        // A placed at (3,1) and typed again at (1,0): the copy in column order moves.
        PlayCase{"LetterMoves",
                 {". D.", ". GA", "   I", "... "},
                 {1, 0},
                 'A',
                 TPlayKey::Written,
                 TPoint{3, 1}},
        PlayCase{"SameCellBlanksItself",
                 {".AD.", ". G ", "   I", "... "},
                 {1, 0},
                 'A',
                 TPlayKey::Written,
                 TPoint{1, 0}},
        // The puzzle's own blacked-out cells are no place for a letter, even an unused one.
        PlayCase{"LetterOnThePuzzlesBlackCell",
                 {".BD.", ".JG ", "HECI", "...F"},
                 {3, 0},
                 'A',
                 TPlayKey::Refused,
                 {}},
        PlayCase{"MovableLetterOnThePuzzlesBlackCell",
                 {". D.", ". GA", "   I", "... "},
                 {0, 0},
                 'A',
                 TPlayKey::Refused,
                 {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(PlayKey, AMovedLetterIsNeverAGivenCopy) {
  // A given A at (0,0) and a placed A at (2,2), the letter set holding A twice.
  const TBoardrec grid = TBoardrec::FromRows({"A  ", "   ", "  A"});
  const PuzzleAnalysis a = AnalysePuzzle(TBoardrec::FromRows({"A  ", "   ", "   "}), "AAB");
  const std::string unused = RecountUnused(grid, a.FillLetters);
  const TPlayKey k = PlayKey(
      grid, {1, 1}, 'A',
      {a.FillLetters, a.PlaceLetters, unused, a.PrefillCells, a.PrefillCount, a.PuzzleBoard});
  EXPECT_EQ(k.blanked, (TPoint{2, 2}));
}

TEST(PlayKey, ACellThePlayerBlackedOutTakesALetterAgain) {
  // Five letters for nine blank cells: the player blacks out (1,1) and types A there.
  const PuzzleAnalysis a = AnalysePuzzle(TBoardrec(3, 3, kBlank), "ACEGI");
  const TBoardrec grid = TBoardrec::FromRows({"   ", " . ", "   "});
  const std::string unused = RecountUnused(grid, a.FillLetters);
  const TPlayKey k = PlayKey(
      grid, {1, 1}, 'A',
      {a.FillLetters, a.PlaceLetters, unused, a.PrefillCells, a.PrefillCount, a.PuzzleBoard});
  EXPECT_EQ(k.kind, TPlayKey::Written);
}

TEST(UpperCasedKey, LettersWithACapitalInTheSameByteRange) {
  struct Case {
    char32_t key, upper;
  };
  const Case cases[] = {{'a', 'A'},
                        {'z', 'Z'},
                        {'A', 'A'},
                        {'1', '1'},
                        {'[', '['},
                        {0xE9, 0xC9} /* e-acute */,
                        {0xE0, 0xC0},
                        {0xFE, 0xDE},
                        {0xF7, 0xF7} /* division sign */,
                        {0xDF, 0xDF} /* sharp s */,
                        {0xFF, 0xFF} /* y-diaeresis */,
                        {0xB5, 0xB5} /* micro */,
                        {0x20AC, 0x20AC}};
  for (const Case& c : cases)
    EXPECT_EQ(UpperCasedKey(c.key), c.upper) << std::hex << static_cast<unsigned>(c.key);
}

TEST(IsTypableLetter, PrintableLatin1WithoutTheCellCodes) {
  for (char32_t code :
       {U'A', U'z', U'1', U'[', U']', U'~', char32_t{0xC9}, char32_t{0xFF}, char32_t{0xA1}})
    EXPECT_TRUE(IsTypableLetter(code)) << std::hex << static_cast<unsigned>(code);
  for (char32_t code : {U' ', U'.', U'\t', U'\b', char32_t{0x7F}, char32_t{0x85}, char32_t{0xA0},
                        char32_t{0xAD}, char32_t{0x100}, char32_t{0x20AC}})
    EXPECT_FALSE(IsTypableLetter(code)) << std::hex << static_cast<unsigned>(code);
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
  for (char breaking : {'\r', '\n', '\0'})
    EXPECT_EQ(BuildKey(breaking, {2, 0}, ' ', given, count), std::nullopt);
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
