// The next step with pencil marks: the marks a deduction rules out are named to be taken away,
// never a mark of the solution's letter; marks the player left out prove nothing.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "solvers/deduction/next_step.h"

namespace spandle {
namespace {

TCellMarks MarksOf(const std::string& alphabet, const std::vector<TMark>& marks) {
  TCellMarks bits;
  for (const TMark& mark : marks) bits.at(mark.cell) |= MarkBit(alphabet, mark.letter);
  return bits;
}

// On this board the first deduction rules D out of column 2, row 3: whatever the cell at
// column 1, row 3 holds, it touches it.
const TPuzzle kShutOut{TBoardrec::FromRows({" .B", "G.F", "  A"}), "ABCDEFG", {true, false}};

TEST(NextStepMarks, ARuledOutMarkIsNamedFirst) {
  const TCellMarks marks = MarksOf("ABCDEFG", {{{1, 2}, 'C'}, {{1, 2}, 'D'}, {{0, 2}, 'E'}});
  const TNextStep step = NextStep(kShutOut, kShutOut.grid, marks);
  EXPECT_EQ(step.kind, TNextStep::RemoveMarks);
  EXPECT_EQ(step.marks, (std::vector<TMark>{{{1, 2}, 'D'}}));
  EXPECT_EQ(step.cell, (TPoint{1, 2}));
  EXPECT_EQ(StepTechniqueName(step), "cell shut-out");
  EXPECT_EQ(step.sentence,
            "Whatever the cell at column 1, row 3 holds (C, D or E), it rules out D at column 2, "
            "row 3. So: take away the mark D at column 2, row 3.");
  EXPECT_EQ(step.cells, (std::vector<TPoint>{{0, 2}}));
}

TEST(NextStepMarks, WithoutTheMarkTheLetterComes) {
  struct TCase {
    const char* what;
    std::vector<TMark> marks;
  };
  const TCase cases[] = {
      {"no marks", {}},
      {"the mark already taken away", {{{1, 2}, 'C'}}},
      {"marks elsewhere only: an unmarked cell says nothing", {{{0, 2}, 'E'}}},
  };
  const TNextStep bare = NextStep(kShutOut, kShutOut.grid);
  ASSERT_EQ(bare.kind, TNextStep::Place);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TNextStep step = NextStep(kShutOut, kShutOut.grid, MarksOf("ABCDEFG", c.marks));
    EXPECT_EQ(step.kind, TNextStep::Place);
    EXPECT_EQ(step.cell, bare.cell);
    EXPECT_EQ(step.letter, bare.letter);
    EXPECT_TRUE(step.marks.empty());
  }
}

// Every blank cell marked with every letter: the steps take marks away and place letters, and
// never take away the solution's letter, until the puzzle is solved.
TEST(NextStepMarks, StepsOnFullMarksAreSound) {
  int markSteps = 0;
  int played = 0;
  for (int level = 2; level <= kMaxDeductionLevel; ++level)
    for (int choice = 0; choice < 18; ++choice) {
      TGeneratorSettings s;
      s.cols = 3 + choice % 3;
      s.rows = 3 + choice / 3 % 3;
      s.rules = static_cast<TRuleChoice>(choice % 3);
      s.style = static_cast<TLetterStyle>(choice / 3 % 3);
      s.surplusBlanks = choice >= 9;
      s.level = level;
      s.seed = static_cast<std::uint64_t>(choice + 1);
      TNoControl control;
      const TGeneratedPuzzle g = GeneratePuzzle(s, control);
      if (g.kind != TGeneratedPuzzle::Made) continue;
      SCOPED_TRACE(g.name);
      const std::string alphabet = MarkAlphabet(g.puzzle.letters);
      TBoardrec board = g.puzzle.grid;
      TCellMarks marks;
      for (int c = 0; c < board.Cols(); ++c)
        for (int r = 0; r < board.Rows(); ++r)
          if (board[c][r] == kBlank) marks.at({c, r}) = (TMarkBits{1} << alphabet.size()) - 1;
      for (int guard = 0; !(board == g.solution); ++guard) {
        ASSERT_LT(guard, kMaxCells * (kMaxMarkLetters + 1));
        const TNextStep step = NextStep(g.puzzle, board, marks);
        if (step.kind == TNextStep::RemoveMarks) {
          ++markSteps;
          ASSERT_FALSE(step.marks.empty());
          for (const TMark& mark : step.marks) {
            ASSERT_NE(marks.at(mark.cell) & MarkBit(alphabet, mark.letter), 0u) << step.sentence;
            ASSERT_NE(g.solution.at(mark.cell), mark.letter) << step.sentence;
            marks.at(mark.cell) &= ~MarkBit(alphabet, mark.letter);
          }
          continue;
        }
        ASSERT_EQ(step.kind, TNextStep::Place) << step.sentence;
        ASSERT_EQ(g.solution.at(step.cell), step.letter) << step.sentence;
        board.at(step.cell) = step.letter;
      }
      ++played;
    }
  EXPECT_GT(played, 20);
  EXPECT_GT(markSteps, played);
}

}  // namespace
}  // namespace spandle
