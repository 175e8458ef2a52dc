// The deduction solver: it solves every shipped puzzle to its one solution at a fixed level,
// never deduces anything false on puzzles with several solutions or none, and the level it
// reports is the least it needs.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "library/library_file.h"
#include "solvers/deduction/deduction_solver.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

const std::string kShippedLibrary = std::string(SPANDLE_SOURCE_DIR) + "/data/Spandle.ini";

int Uses(const TDeductionResult& result, int level) {
  int uses = 0;
  for (int t = 0; t < kTechniqueCount; ++t)
    if (TechniqueLevel(static_cast<TTechnique>(t)) == level) uses += result.uses[t];
  return uses;
}

TEST(DeductionSolver, SolvesEveryShippedPuzzleAtItsLevel) {
  const std::map<std::string, int> levels = {
      {"3x3 Warm-up", 2}, {"3x4 Ladder", 3}, {"3x5 Tower", 2},   {"4x3 Twins", 3},
      {"4x4 Gaps", 3},    {"4x5 Pairs", 3},  {"5x3 Strip", 3},   {"5x4 Checker", 2},
      {"5x5 Crowd", 2},   {"5x5 Fruit", 1},  {"5x5 Triples", 3}, {"4x4 Sparse", 3},
  };
  for (const std::string& name : ListPuzzles(kShippedLibrary).names) {
    SCOPED_TRACE(name);
    const TLoadResult load = LoadPuzzle(kShippedLibrary, name);
    ASSERT_TRUE(load.ok);
    const TPuzzle& puzzle = load.puzzle.puzzle;
    const TDeductionResult result = SolveByDeduction(puzzle);
    ASSERT_EQ(result.kind, TDeductionResult::Solved);
    TNoControl none;
    EXPECT_EQ(result.board, CountSolutions(puzzle, 2, none).first);
    ASSERT_TRUE(levels.count(name));
    EXPECT_EQ(result.level, levels.at(name));
    EXPECT_GT(Uses(result, result.level), 0);
    for (int above = result.level + 1; above <= kMaxDeductionLevel; ++above)
      EXPECT_EQ(Uses(result, above), 0);
    if (result.level > 1) {
      const TDeductionResult easier = SolveByDeduction(puzzle, result.level - 1);
      EXPECT_EQ(easier.kind, TDeductionResult::Stuck);
    }
  }
}

// Generated puzzles with a given taken away (several solutions) or changed (none, or others):
// a sound deduction never finishes a board that is not the one solution and never finds a
// contradiction in a puzzle that has a solution.
TEST(DeductionSolver, NeverDeducesWhatIsFalse) {
  int several = 0, none = 0;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    TGeneratorSettings s;
    s.cols = 3 + static_cast<int>(seed % 3);
    s.rows = 3 + static_cast<int>(seed / 3 % 3);
    s.style = seed % 2 ? TLetterStyle::Repeated : TLetterStyle::Word;
    s.rules = static_cast<TRuleChoice>(seed % 3);
    s.surplusBlanks = seed % 4 == 0;
    s.level = 1 + static_cast<int>(seed % 2);
    s.seed = seed;
    TNoControl control;
    const TGeneratedPuzzle g = GeneratePuzzle(s, control);
    if (g.kind != TGeneratedPuzzle::Made) continue;
    for (int c = 0; c < g.puzzle.grid.Cols(); ++c)
      for (int r = 0; r < g.puzzle.grid.Rows(); ++r) {
        const char given = g.puzzle.grid[c][r];
        if (given == kBlank || given == kBlack) continue;
        for (const bool drop : {true, false}) {
          TBoardrec changed = g.puzzle.grid;
          std::string letters = g.puzzle.letters;
          if (drop) {
            changed[c][r] = kBlank;
          } else {
            // Another letter of the set in the given's place.
            const size_t other = letters.find_first_not_of(given);
            if (other == std::string::npos) continue;
            changed[c][r] = letters[other];
          }
          const TPuzzle puzzle{changed, letters, g.puzzle.rules};
          const TCountResult count = CountSolutions(puzzle, 2, control);
          const TDeductionResult deduced = SolveByDeduction(puzzle);
          SCOPED_TRACE(g.name);
          if (count.solutions == 0) {
            ++none;
            EXPECT_NE(deduced.kind, TDeductionResult::Solved);
          } else if (count.solutions == 2) {
            ++several;
            EXPECT_EQ(deduced.kind, TDeductionResult::Stuck);
          } else {
            EXPECT_EQ(deduced.kind, TDeductionResult::Solved);
            EXPECT_EQ(deduced.board, count.first);
          }
        }
      }
  }
  EXPECT_GT(several, 20);
  EXPECT_GT(none, 20);
}

TEST(DeductionSolver, BlacksOutSurplusCells) {
  // A and B on the top row, one cell too many: B may not touch A, so the middle cell stays dark.
  const TPuzzle puzzle{TBoardrec::FromRows({"A  ", "...", "..."}), "AB", {true, false}};
  const TDeductionResult result = SolveByDeduction(puzzle);
  ASSERT_EQ(result.kind, TDeductionResult::Solved);
  EXPECT_EQ(result.board.RowStrings()[0], "A.B");
  EXPECT_EQ(result.level, 1);
}

TEST(DeductionSolver, ReportsContradictionsAndBadGivens) {
  // B has no cell that does not touch A.
  const TPuzzle stuck{TBoardrec::FromRows({"...", ".A.", ". ."}), "AB", {true, false}};
  EXPECT_EQ(SolveByDeduction(stuck).kind, TDeductionResult::Contradiction);
  // More letters than cells.
  const TPuzzle crowded{TBoardrec::FromRows({"...", ". .", "..."}), "AB", {true, false}};
  EXPECT_EQ(SolveByDeduction(crowded).kind, TDeductionResult::Contradiction);
  // Givens next in code that touch, even with nothing left to place.
  const TPuzzle clash{TBoardrec::FromRows({"AB.", "...", "..."}), "AB", {true, false}};
  EXPECT_EQ(SolveByDeduction(clash).kind, TDeductionResult::Contradiction);

  const TPuzzle invalid{TBoardrec::FromRows({"Q  ", "...", "..."}), "AB", {true, false}};
  const TDeductionResult result = SolveByDeduction(invalid);
  EXPECT_EQ(result.kind, TDeductionResult::Invalid);
  EXPECT_EQ(result.message,
            "Prefiiled letter Q is not one of the first 3 letters, correct and retry");

  const TPuzzle nothing{TBoardrec::FromRows({"AC.", "...", "..."}), "AC", {true, false}};
  const TDeductionResult full = SolveByDeduction(nothing);
  EXPECT_EQ(full.kind, TDeductionResult::Solved);
  EXPECT_EQ(full.level, 0);
}

}  // namespace
}  // namespace spandle
