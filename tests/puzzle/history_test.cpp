// The history of boards: undo and redo walk it, a new step forgets the redo side, a change
// that changes nothing is no step, and a load starts afresh.
#include <gtest/gtest.h>

#include "puzzle/history.h"

namespace spandle {
namespace {

// Each string is one row, while a cell of the board is addressed column first, as
// board[column][row].
TBoardrec Board(const char* r0, const char* r1, const char* r2) {
  return TBoardrec::FromRows({r0, r1, r2});
}

// Every test gets a fresh fixture, so its history holds only the start board, with nothing to undo
// or redo.
class HistoryTest : public ::testing::Test {
 protected:
  const TBoardrec start = Board(". A", "   ", "  C");
  const TBoardrec typed = Board(". A", " E ", "  C");
  const TBoardrec moved = Board(". A", "   ", "E C");  // the E moved: one step, two cells
  const TBoardrec solved = Board(".GA", "IEK", "EMC");
  TBoardHistory history{start};
};

TEST_F(HistoryTest, UndoAndRedoWalkTheStepsInOrder) {
  EXPECT_FALSE(history.CanUndo());
  // Undo returns an optional board: empty at the oldest board, which then stays current.
  EXPECT_FALSE(history.Undo());
  ASSERT_TRUE(history.Push(typed, TBoardStep::Typed));
  ASSERT_TRUE(history.Push(moved, TBoardStep::Typed));
  ASSERT_TRUE(history.Push(solved, TBoardStep::SolveInstantly));
  // UndoStep names the step that led to the current board, whereas Undo returns the board before
  // it.
  EXPECT_EQ(history.UndoStep(), TBoardStep::SolveInstantly);

  EXPECT_EQ(history.Undo(), moved);
  EXPECT_EQ(history.Undo(), typed);
  EXPECT_EQ(history.Undo(), start);
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(history.Current(), start);

  // RedoStep must be read before Redo, as it names the step that Redo is about to take.
  EXPECT_EQ(history.RedoStep(), TBoardStep::Typed);
  EXPECT_EQ(history.Redo(), typed);
  EXPECT_EQ(history.Redo(), moved);
  EXPECT_EQ(history.RedoStep(), TBoardStep::SolveInstantly);
  EXPECT_EQ(history.Redo(), solved);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Redo());
}

TEST_F(HistoryTest, AStepAfterUndoForgetsWhatCouldBeRedone) {
  history.Push(typed, TBoardStep::Typed);
  history.Push(solved, TBoardStep::Hint);
  history.Undo();
  // The current board is typed here, so moved takes the place of solved and the undo side keeps
  // typed and start.
  ASSERT_TRUE(history.Push(moved, TBoardStep::Typed));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(), typed);
  EXPECT_EQ(history.Undo(), start);
}

TEST_F(HistoryTest, AChangeThatLeavesTheBoardAsItWasIsNoStep) {
  EXPECT_FALSE(history.Push(start, TBoardStep::Erased));  // a space on a blank cell
  EXPECT_FALSE(history.CanUndo());
  history.Push(typed, TBoardStep::Typed);
  history.Undo();
  // Restart on the restarted board: no step, and the redo side survives.
  EXPECT_FALSE(history.Push(start, TBoardStep::Restart));
  EXPECT_TRUE(history.CanRedo());
}

TEST_F(HistoryTest, RestartIsOneStepThatCanBeUndone) {
  history.Push(typed, TBoardStep::Typed);
  history.Push(moved, TBoardStep::Typed);
  // Push compares with the current board only: start is in the history already, but moved is
  // current, so this counts as a step.
  ASSERT_TRUE(history.Push(start, TBoardStep::Restart));
  EXPECT_EQ(history.UndoStep(), TBoardStep::Restart);
  EXPECT_EQ(history.Undo(), moved);
}

TEST_F(HistoryTest, LoadingStartsANewHistory) {
  history.Push(typed, TBoardStep::Typed);
  // Leaves a step to redo, so that the CanRedo check below shows Reset dropping it.
  history.Undo();
  const TBoardrec other = TBoardrec::FromRows({"    ", "    ", "    "});
  history.Reset(other);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Current(), other);
}

TEST_F(HistoryTest, TheOldestStepsAreForgottenBeyondTheLimit) {
  TBoardrec board = start;
  for (std::size_t i = 0; i < TBoardHistory::kMaxSteps + 5; ++i) {
    // Alternating A and B makes each board differ from the one before; an equal board would be
    // refused by Push.
    board[1][1] = static_cast<char>('A' + i % 2);
    ASSERT_TRUE(history.Push(board, TBoardStep::Typed));
  }
  std::size_t undone = 0;
  while (history.Undo()) ++undone;
  // Five more steps than the limit were pushed, so start and the first four boards are gone, and
  // undoing ends at the fifth, with A in the middle.
  EXPECT_EQ(undone, TBoardHistory::kMaxSteps);
  EXPECT_NE(history.Current(), start);
}

TEST(HistoryStepName, NamesEveryStep) {
  // EXPECT_STRNE compares the characters of the names, not their pointers.
  for (TBoardStep step :
       {TBoardStep::Typed, TBoardStep::Erased, TBoardStep::Blacked, TBoardStep::Cleared,
        TBoardStep::Hint, TBoardStep::SolveInstantly, TBoardStep::Restart})
    EXPECT_STRNE(StepName(step), "change");
}

}  // namespace
}  // namespace spandle
