// The rule predicates and the verification of a finished board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "puzzle/rules.h"

namespace spandle {
namespace {

// A 3 x 3 board of black cells with the given letters placed at (column, row).
TBoardrec Sparse(std::initializer_list<std::tuple<int, int, char>> letters, int size = 3) {
  TBoardrec b(size, size, kBlack);
  for (auto [c, r, ch] : letters) b[c][r] = ch;
  return b;
}

constexpr TRules kConsec{true, false};
constexpr TRules kBoth{true, true};
constexpr TRules kDiagOnly{false, true};
constexpr TRules kNone{false, false};

struct VerifyCase {
  const char* name;
  TBoardrec grid;
  std::string unused;
  TRules rules;
  bool valid;
  std::string message;
};
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.name; }

class VerifyBoardTest : public testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyBoardTest, FirstConflictOrValid) {
  const VerifyCase& c = GetParam();
  const TVerification v = VerifyBoard(c.grid, c.unused, c.rules);
  EXPECT_EQ(v.valid, c.valid);
  EXPECT_EQ(v.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyBoardTest,
    testing::Values(
        VerifyCase{"NoRules", Sparse({{0, 0, 'A'}, {1, 1, 'A'}}), "XYZ", kNone, true, ""},
        VerifyCase{"UnusedUnderConsec", Sparse({{0, 0, 'A'}}), "B", kConsec, false, ""},
        VerifyCase{"UnusedDiagOnly", Sparse({{0, 0, 'A'}, {0, 2, 'A'}}), "B", kDiagOnly, true, ""},
        VerifyCase{
            "Consecutive", Sparse({{0, 0, 'A'}, {1, 1, 'B'}}), "", kConsec, false,
            "New letter A at column 1, row 1  conflicts with existing letter B at col 2, row 2"},
        VerifyCase{"TwoApart", Sparse({{0, 0, 'A'}, {1, 1, 'C'}}), "", kConsec, true, ""},
        VerifyCase{
            "Identical", Sparse({{0, 0, 'A'}, {1, 1, 'A'}}), "", kConsec, false,
            "New letter A at column 1, row 1  conflicts with existing letter A at col 2, row 2"},
        VerifyCase{"SameColumn", Sparse({{0, 0, 'A'}, {0, 2, 'A'}}), "", kBoth, false,
                   "Letter A at (0,0) has an invlid match in row or column"},
        VerifyCase{"SameDiagonal", Sparse({{0, 0, 'A'}, {2, 2, 'A'}}), "", kBoth, false,
                   "Letter A at (0,0) has an invalid match in a diagonal"},
        VerifyCase{
            "OnlyFirstConflictOfCell", Sparse({{1, 1, 'E'}, {1, 2, 'F'}, {2, 0, 'D'}}), "", kConsec,
            false,
            "New letter E at column 2, row 2  conflicts with existing letter F at col 2, row 3"},
        VerifyCase{"DefaultSolved", TBoardrec::FromRows({".BD.", ".JGA", "HECI", "...F"}), "",
                   kConsec, true, ""},
        VerifyCase{"TwoBlanksInARow", TBoardrec::FromRows({"A  ", "...", "..."}), "", kBoth, false,
                   "Letter   at (1,0) has an invlid match in row or column"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(NeighbourConflict, FirstInColumnThenRowOrderAndBlankForms) {
  TBoardrec b = TBoardrec::FromRows({"B B", " A ", "..."});
  // (0,0) is visited before (2,0).
  EXPECT_EQ(NeighbourConflict(b, 1, 1), (TPoint{0, 0}));
  // A blank centre conflicts with no letter, only with a touching blank when blanks are tested.
  EXPECT_FALSE(NeighbourConflict(b, 0, 1, TouchingBlanks::Skip));
  EXPECT_EQ(NeighbourConflict(b, 0, 1, TouchingBlanks::Test), (TPoint{1, 0}));
  // Blank touching cells: the verification skips them, the searches test them; a space
  // centre beside a "!" (code 33) shows the difference.
  TBoardrec odd = TBoardrec::FromRows({"A! ", "...", "..."});
  EXPECT_FALSE(NeighbourConflict(odd, 1, 0, TouchingBlanks::Skip));
  EXPECT_EQ(NeighbourConflict(odd, 1, 0, TouchingBlanks::Test), (TPoint{2, 0}));
}

TEST(RowColConflict, BlanksAndBlacksCompareLikeLetters) {
  TBoardrec b = TBoardrec::FromRows({"A. ", "B. ", "C.D"});
  EXPECT_FALSE(RowColConflict(b, 0, 0));
  EXPECT_TRUE(RowColConflict(b, 1, 0));  // another "." below
  EXPECT_TRUE(RowColConflict(b, 2, 0));  // another blank below
  EXPECT_FALSE(RowColConflict(b, 2, 2));
}

// A board whose cells hold distinct characters, so each letter set names one cell.
TEST(DiagonalConflict, CoversExactlyTheFourRays) {
  TBoardrec b(4, 4);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) b[c][r] = static_cast<char>('a' + c * 4 + r);
  // (0,0): only the down-right ray.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const bool onRay = (c == r && c > 0);
      EXPECT_EQ(DiagonalConflict({0, 0}, b, LetterSetOf(b[c][r])), onRay) << c << "," << r;
    }
  // (1,1): (0,0), (0,2), (2,0), (2,2), (3,3).
  const TCellList expected{{0, 0}, {0, 2}, {2, 0}, {2, 2}, {3, 3}};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      bool onRay = false;
      for (auto p : expected) onRay = onRay || p == TPoint{c, r};
      EXPECT_EQ(DiagonalConflict({1, 1}, b, LetterSetOf(b[c][r])), onRay) << c << "," << r;
    }
}

// Given letters are the letter cells of a puzzle board; blanks are cells to fill.
TEST(GivenClash, TheFirstTwoGivensThatBreakARule) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    TRules rules;
    std::optional<TGivenClash> clash;
  };
  const TGivenClash firstRowPair{{0, 0}, {1, 0}};
  const Case cases[] = {
      {"next in code, touching", {"AB ", "   ", "   "}, kConsec, firstRowPair},
      {"identical, touching at a corner",
       {"A  ", " A ", "   "},
       kConsec,
       TGivenClash{{0, 0}, {1, 1}}},
      {"two apart in code", {"AC ", "   ", "   "}, kBoth, std::nullopt},
      {"no rule", {"AB ", "   ", "   "}, kNone, std::nullopt},
      {"touching only matters under ConsecRule", {"AB ", "   ", "   "}, kDiagOnly, std::nullopt},
      {"identical in a row, apart", {"A.A", "   ", "   "}, kConsec, std::nullopt},
      {"identical in a row, a black between",
       {"A.A", "   ", "   "},
       kDiagOnly,
       TGivenClash{{0, 0}, {2, 0}}},
      {"identical in a column", {"  B", "   ", "  B"}, kDiagOnly, TGivenClash{{2, 0}, {2, 2}}},
      {"identical on a diagonal", {"  C", "   ", "C  "}, kDiagOnly, TGivenClash{{0, 2}, {2, 0}}},
      {"identical off every line", {"D  ", "  D", "   "}, kBoth, std::nullopt},
      {"different letters in a line", {"A C", "   ", "E  "}, kDiagOnly, std::nullopt},
      {"blank cells are not givens", {"   ", "   ", "   "}, kBoth, std::nullopt},
      // (0,0) clashes with nothing; the first clashing given in column order comes first.
      {"next in code, apart", {"A  ", "   ", "E D"}, kConsec, std::nullopt},
      {"earliest clashing given", {"A  ", "   ", "ED "}, kConsec, TGivenClash{{0, 2}, {1, 2}}},
      {"its first partner", {"A  ", "EF ", "D  "}, kConsec, TGivenClash{{0, 1}, {0, 2}}},
  };
  for (const Case& c : cases) {
    const TBoardrec board = TBoardrec::FromRows(c.rows);
    EXPECT_EQ(GivenClash(board, c.rules), c.clash) << c.name;
  }
}

TEST(GivenClash, MessageNamesBothGivensCountedFromOne) {
  const TBoardrec board = TBoardrec::FromRows({". .", " AB", "..."});
  EXPECT_EQ(GivenClashMessage(board, {{1, 1}, {2, 1}}),
            "The given letters A at column 2, row 2 and B at column 3, row 2 break the rules: "
            "this puzzle has no solution.");
}

}  // namespace
}  // namespace spandle
