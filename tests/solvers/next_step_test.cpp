// The next step: played alone from the start, the steps fill every generated puzzle with its
// one solution, and each kind of deduction tells its reason in words.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "solvers/deduction/next_step.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

// Hands back the puzzle's solution after checking that it is the only one. The check is an EXPECT
// because a fatal ASSERT needs a function returning void, so after a failure the caller still gets
// the count's first board.
TBoardrec CountSolutionsOf(const TPuzzle& puzzle) {
  TNoControl control;
  const TCountResult count = CountSolutions(puzzle, 2, control);
  EXPECT_EQ(count.solutions, 1u);
  return count.first;
}

// Plays each generated puzzle with nothing but NextStep: ask, check the answer against the
// generator's solution, write the letter, ask again. The ASSERTs leave the whole test at the first
// bad step, so no later step is judged on a spoilt board.
TEST(NextStep, StepsAloneSolveGeneratedPuzzles) {
  int played = 0;
  std::array<int, kMaxDeductionLevel + 1> byLevel{};
  for (int level = 1; level <= kMaxDeductionLevel; ++level)
    for (int choice = 0; choice < 18; ++choice)
      for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // The 18 choices run through each mix of three rule choices, three letter styles and
        // surplus blanks on or off exactly once. Choice 14 gives rules 14 % 3 = 2, style 14 / 3 %
        // 3 = 1 and surplus blanks; with seed 1 the grid has 3 + 15 % 3 = 3 columns and 3 + 5 % 3
        // = 5 rows.
        TGeneratorSettings s;
        s.cols = 3 + static_cast<int>((seed + choice) % 3);
        s.rows = 3 + static_cast<int>((seed + choice / 3) % 3);
        s.rules = static_cast<TRuleChoice>(choice % 3);
        s.style = static_cast<TLetterStyle>(choice / 3 % 3);
        s.surplusBlanks = choice >= 9;
        s.level = level;
        s.seed = seed;
        TNoControl control;
        const TGeneratedPuzzle g = GeneratePuzzle(s, control);
        // Settings that yield no puzzle are skipped, not failed; the totals checked at the end
        // keep the test from passing on too few puzzles.
        if (g.kind != TGeneratedPuzzle::Made) continue;
        SCOPED_TRACE(g.name);
        TBoardrec board = g.puzzle.grid;
        int steps = 0;
        while (!(board == g.solution)) {
          const TNextStep step = NextStep(g.puzzle, board);
          ASSERT_EQ(step.kind, TNextStep::Place) << step.sentence;
          // A step has to fill a blank cell. Together with the bound on the step count this makes
          // the loop end.
          ASSERT_EQ(board.at(step.cell), kBlank) << step.sentence;
          ASSERT_EQ(g.solution.at(step.cell), step.letter) << step.sentence;
          // The bound is the level the puzzle came out with, not the level asked for: no single
          // step may need a harder technique than the puzzle's own rating.
          ASSERT_LE(TechniqueLevel(step.technique), g.level) << step.sentence;
          ASSERT_FALSE(step.sentence.empty());
          board.at(step.cell) = step.letter;
          ASSERT_LE(++steps, kMaxCells);
        }
        EXPECT_EQ(NextStep(g.puzzle, board).kind, TNextStep::Solved);
        ++played;
        // Counted under the puzzle's own level, which is why the array has one entry more than the
        // highest level: the level is the index.
        ++byLevel[g.level];
      }
  EXPECT_GT(played, 200);
  for (int level = 1; level <= kMaxDeductionLevel; ++level) EXPECT_GT(byLevel[level], 30) << level;
}

// One board and the exact words expected for its next step. In the rows a space is a blank cell
// and a dot a blacked-out one; the letters include those already on the board.
struct TSentenceCase {
  std::vector<std::string> rows;
  std::string letters;
  TRules rules;
  TNextStep::Kind kind;
  std::string technique;
  std::string sentence;
};

TEST(NextStep, EachKindOfStepSaysWhy) {
  // The sentences count columns and rows from 1, the code from 0. In the first case column 3, row
  // 3 is cell {2, 2}: the letters left are A, B, E and G, the C beside it rules out B and the F
  // above it rules out E and G, so A remains. In the sentences with "So:", the part before it
  // rules letters out and the part after it places one.
  const TSentenceCase cases[] = {
      {{"D. ", " .F", " C "},
       "ABCDEFG",
       {true, false},
       TNextStep::Place,
       "one letter left",
       "The cell at column 3, row 3 can only hold A: C and F touch it."},
      {{" G ", " . ", "B H"},
       "ABCDEFGH",
       {true, false},
       TNextStep::Place,
       "one place left",
       "Only one cell is left for F: every other blank cell touches G."},
      {{" .B", "G.F", "  A"},
       "ABCDEFG",
       {true, false},
       TNextStep::Place,
       "cell shut-out",
       "Whatever the cell at column 1, row 3 holds (C, D or E), it rules out D at column 2, "
       "row 3. So: The cell at column 2, row 3 can only hold C: F touches it and the rest were "
       "ruled out above."},
      {{"EC ", "G.F", "D  "},
       "ABCDEFGH",
       {true, false},
       TNextStep::Place,
       "letter shut-out",
       "Wherever B goes (column 2, row 3 or column 3, row 3), it rules out A at column 2, row 3 "
       "and column 3, row 3. So: The cell at column 2, row 3 can only hold B: G touches it and "
       "the rest were ruled out above."},
      {{" IA ", "D   ", ".H J"},
       "ABCDEFGHIJK",
       {true, false},
       TNextStep::Place,
       "trial",
       "If F went at column 2, row 2, the cell at column 3, row 3 would have no letter left, so "
       "F cannot go there. So: The cell at column 2, row 2 can only hold K: A, D and H touch it "
       "and the rest were ruled out above."},
      {{"HD O", "M. B", "  NG", "CK A"},
       "ABCDEFGHIJKLMNO",
       {true, false},
       TNextStep::Place,
       "pair",
       "The cells at column 2, row 3 and column 3, row 4 take the last two of their letters, so "
       "those letters go nowhere else: this rules out E at column 1, row 3, and I at column 1, "
       "row 3. So: The cell at column 1, row 3 can only hold F: K and M touch it and the rest "
       "were ruled out above."},
      {{" A.B", " C D", "   B", "EC D"},
       "AABBCCDDEEFFGGH",
       {true, false},
       TNextStep::Place,
       "pair",
       "E and G fit only at column 1, row 1, column 1, row 2 and column 1, row 3, so those cells "
       "take no other letter: this rules out A at column 1, row 3, and H at column 1, row 1 and "
       "column 1, row 3. So: The cell at column 1, row 3 can only hold G: E touches it and the "
       "rest were ruled out above."},
      {{"D B", "B A", "AD ", "C.."},
       "AABBCCDDEE",
       {false, true},
       TNextStep::Place,
       "crowding",
       "C cannot go at column 2, row 1: it would leave E too few places. So: The cell at column "
       "2, row 1 can only hold E: the rest were ruled out above."},
      // The player's B beside the given C: told before any reasoning.
      {{"D. ", " .F", " CB"},
       "ABCDEFG",
       {true, false},
       TNextStep::Wrong,
       "wrong letter",
       "The B at column 3, row 3 cannot be right: it breaks the rules with C."},
  };
  for (const TSentenceCase& c : cases) {
    SCOPED_TRACE(c.sentence);
    TBoardrec grid = TBoardrec::FromRows(c.rows);
    // Copied before the grid may be changed below, so that the board can hold a letter which the
    // puzzle itself does not give.
    const TBoardrec board = grid;
    // Only this one cell is cleared, so a Wrong case must have the player's letter at column 3,
    // row 3.
    if (c.kind == TNextStep::Wrong) grid[2][2] = kBlank;  // the B is the player's
    const TNextStep step = NextStep({grid, c.letters, c.rules}, board);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(StepTechniqueName(step), c.technique);
    EXPECT_EQ(step.sentence, c.sentence);
    // A Wrong step places nothing, so only Place steps are held against the solution, which must
    // also be the puzzle's only one.
    if (c.kind == TNextStep::Place) {
      const TBoardrec solution = CountSolutionsOf({grid, c.letters, c.rules});
      EXPECT_EQ(solution.at(step.cell), step.letter);
    }
    EXPECT_FALSE(step.cells.empty());
  }
}

}  // namespace
}  // namespace spandle
