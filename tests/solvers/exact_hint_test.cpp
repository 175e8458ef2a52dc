// Hints: a correct letter for a blank cell while the player's letters can still be completed,
// otherwise the placed letter that no solution has.
#include <gtest/gtest.h>

#include "solvers/brute_force.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

using testing::TBruteForce;

THintResult Hint(const TPuzzle& p, const TBoardrec& grid) {
  TNoControl none;
  return FindHint(p, grid, none);
}

const TPuzzle kDefault{DefaultPuzzleBoard(), kDefaultLetters, TRules{true, false}};

TEST(ExactHint, UniquePuzzleGivesTheFirstBlankCellsLetter) {
  const THintResult hint = Hint(kDefault, kDefault.grid);
  ASSERT_EQ(hint.kind, THintResult::Placed);
  EXPECT_EQ(hint.cell,
            (TPoint{0, 2}));  // every cell is forced; the first blank one in column order
  EXPECT_EQ(hint.letter, 'H');
  EXPECT_TRUE(hint.message.empty());
}

TEST(ExactHint, NamesAPlacedLetterThatNoSolutionHas) {
  struct Case {
    TPuzzle puzzle;
    std::vector<std::string> grid;
    TPoint cell;
    const char* message;
  };
  const std::vector<Case> cases = {
      // A in the first blank cell, where every solution has H.
      {kDefault,
       {". D.", ". G ", "A  I", "... "},
       {0, 2},
       "The letter A at column 1, row 3 is not part of any solution."},
      // A later wrong letter is named even after right ones.
      {kDefault,
       {".BD.", ". G ", "H  I", "...C"},
       {3, 3},
       "The letter C at column 4, row 4 is not part of any solution."},
      // A letter on one of the puzzle's own blacked-out cells, the rest of the board right
      // but for (3,1): the A there is in no solution, and it is not free for (3,1).
      {kDefault,
       {".BDA", ".JG ", "HECI", "...F"},
       {3, 0},
       "The letter A at column 4, row 1 is not part of any solution."},
      // A black cell where the puzzle has no surplus blank.
      {kDefault,
       {". D.", ". G ", "   I", "...."},
       {3, 3},
       "The letter . at column 4, row 4 is not part of any solution."},
      // Each A alone fits, but there is only one A: the second one is named.
      {{TBoardrec::FromRows({"   ", "...", "..."}), "AB", TRules{false, false}},
       {"AA ", "...", "..."},
       {1, 0},
       "The letter A at column 2, row 1 is not part of any solution."},
      // Four A's as four queens: each A fits one of the two solutions, not both together.
      {{TBoardrec(4, 4, kBlank), "AAAA", TRules{false, true}},
       {" A  ", "A   ", "    ", "    "},
       {1, 0},
       "The letter A at column 2, row 1 is not part of any solution."},
  };
  for (const auto& c : cases) {
    const THintResult hint = Hint(c.puzzle, TBoardrec::FromRows(c.grid));
    ASSERT_EQ(hint.kind, THintResult::WrongLetter) << c.message;
    EXPECT_EQ(hint.cell, c.cell) << c.message;
    EXPECT_EQ(hint.message, c.message);
  }
}

// Following the hints from the bare puzzle always ends on a solution, blacks included.
TEST(ExactHint, FollowingHintsSolvesThePuzzle) {
  const std::vector<TPuzzle> puzzles = {
      kDefault,
      {TBoardrec::FromRows({"   ", "   ", "   "}), "ACEGI", TRules{true, false}},
      {TBoardrec::FromRows({"   ", "   ", "   "}), "ACEACE", TRules{true, true}},
      {TBoardrec::FromRows({"    ", " .. ", "    "}), "AABBCCDD", TRules{false, true}},
      {TBoardrec::FromRows({"A   ", "    ", "   B"}), "ABCDEFGH", TRules{true, false}},
  };
  for (const auto& p : puzzles) {
    const auto toPlace = testing::BruteLettersToPlace(p.grid, p.letters);
    const TBruteForce brute(p.grid, *toPlace, p.rules);
    ASSERT_FALSE(brute.Solutions().empty());
    TBoardrec grid = p.grid;
    for (int step = 0; step <= kMaxCells; ++step) {
      const THintResult hint = Hint(p, grid);
      if (hint.kind == THintResult::Complete) break;
      ASSERT_EQ(hint.kind, THintResult::Placed) << TBruteForce::Key(grid);
      ASSERT_EQ(grid.at(hint.cell), kBlank);
      grid.at(hint.cell) = hint.letter;
    }
    EXPECT_TRUE(brute.Solutions().count(TBruteForce::Key(grid))) << TBruteForce::Key(grid);
  }
}

TEST(ExactHint, PuzzlesWithoutAHint) {
  const TPuzzle invalid{TBoardrec::FromRows({"Z  ", "   ", "   "}), "ABC", TRules{}};
  const THintResult bad = Hint(invalid, invalid.grid);
  EXPECT_EQ(bad.kind, THintResult::Invalid);
  EXPECT_FALSE(bad.message.empty());

  const TPuzzle none{TBoardrec::FromRows({"   ", "...", "..."}), "ABC", TRules{true, false}};
  EXPECT_EQ(Hint(none, none.grid).kind, THintResult::NoSolution);

  // Touching givens next in code: no solution, whatever the player has placed.
  const TPuzzle clash{TBoardrec::FromRows({"AB ", "   ", "   "}), "ABDFHJLNP", TRules{true, false}};
  for (const auto& rows : {std::vector<std::string>{"AB ", "   ", "   "},
                           std::vector<std::string>{"ABD", "FHJ", "LNP"}}) {
    const THintResult hint = Hint(clash, TBoardrec::FromRows(rows));
    EXPECT_EQ(hint.kind, THintResult::NoSolution);
    EXPECT_EQ(hint.message,
              "The given letters A at column 1, row 1 and B at column 2, row 1 break the rules: "
              "this puzzle has no solution.");
  }

  EXPECT_EQ(Hint(kDefault, TBoardrec::FromRows({"   ", "   ", "   "})).kind, THintResult::Invalid);

  const TBoardrec solved = TBoardrec::FromRows({".BD.", ".JGA", "HECI", "...F"});
  EXPECT_EQ(Hint(kDefault, solved).kind, THintResult::Complete);
}

class TAlwaysStop final : public TSearchControl {
 public:
  void Report(const TBoardrec&, std::int64_t) override {}
  bool StopRequested() override { return true; }
};

TEST(ExactHint, StopsWhenAsked) {
  // Twenty-three letters in 25 cells under ConsecRule: a long search for a solution.
  const TPuzzle big{TBoardrec(5, 5, kBlank), "AAABBBCCCDDDDEEEEFGGIJJ", TRules{true, false}};
  TAlwaysStop stop;
  EXPECT_EQ(FindHint(big, big.grid, stop).kind, THintResult::Stopped);
}

}  // namespace
}  // namespace spandle
