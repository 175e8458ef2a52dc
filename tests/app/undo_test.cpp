// Undo and Redo in Play mode through the real keys (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) and the two
// buttons: each change of the board is one step, the letter labels follow, a new step forgets
// what could be redone, and loading or building a puzzle starts a new history.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "puzzle/grid_keys.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class UndoTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // The keys go to the grid, as a player's would.
  void Undo() { QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier); }
  void RedoShiftZ() { QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
  void RedoY() { QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier); }
  void Run(QAbstractButton* button) {
    Click(button);
    ASSERT_TRUE(WaitForSearch());
  }
};

TEST_F(UndoTest, EachChangeIsOneStepBackAndForth) {
  std::vector<std::vector<std::string>> boards{Rows()};
  std::vector<std::string> unused{form->UnusedLetters()};
  auto recorded = [&] {
    boards.push_back(Rows());
    unused.push_back(form->UnusedLetters());
  };
  TypeAt(1, 0, 'b');  // typed
  recorded();
  TypeAt(3, 3, 'B');  // moved: two cells change in one step
  recorded();
  TypeAt(3, 3, ' ');  // erased
  recorded();
  Run(form->HintBtn);  // a hint: its reason, then its letter
  Run(form->HintBtn);
  recorded();
  Click(form->RestartBtn);  // restart
  recorded();
  ASSERT_EQ(boards.back(), kDefaultRows);
  Run(form->InstantBtn);  // solve instantly
  recorded();
  ASSERT_EQ(boards.back(), kDefaultSolution);
  for (size_t i = 1; i < boards.size(); ++i) ASSERT_NE(boards[i], boards[i - 1]) << i;
  dialogs->messages.clear();

  for (size_t i = boards.size() - 1; i > 0; --i) {
    Undo();
    EXPECT_EQ(Rows(), boards[i - 1]) << "undo to " << i - 1;
    EXPECT_EQ(form->UnusedLetters(), unused[i - 1]) << "undo to " << i - 1;
  }
  EXPECT_FALSE(form->UndoBtn->isEnabled());
  Undo();  // nothing left to undo: nothing happens
  EXPECT_EQ(Rows(), boards[0]);
  for (size_t i = 1; i < boards.size(); ++i) {
    if (i % 2)
      RedoShiftZ();
    else
      RedoY();
    EXPECT_EQ(Rows(), boards[i]) << "redo to " << i;
    EXPECT_EQ(form->UnusedLetters(), unused[i]) << "redo to " << i;
  }
  EXPECT_FALSE(form->RedoBtn->isEnabled());
  // The keys never reach the grid as typed characters.
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0];
}

TEST_F(UndoTest, TheButtonsFollowWhatCanBeUndoneAndANewStepForgetsTheRedo) {
  EXPECT_FALSE(form->UndoBtn->isEnabled());
  EXPECT_FALSE(form->RedoBtn->isEnabled());
  TypeAt(1, 0, 'A');
  TypeAt(1, 1, 'C');
  EXPECT_TRUE(form->UndoBtn->isEnabled());
  EXPECT_FALSE(form->RedoBtn->isEnabled());
  EXPECT_EQ(form->UndoBtn->toolTip().toStdString(), "Undo typing (Ctrl+Z)");

  Click(form->UndoBtn);
  EXPECT_EQ(grid->Cell(1, 1), " ");
  EXPECT_EQ(grid->Cell(1, 0), "A");
  EXPECT_TRUE(form->RedoBtn->isEnabled());
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: B, C, E, F, H, J");
  // The cursor is on the cell that changed.
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 1));

  TypeAt(3, 3, 'E');  // a new step: the C can no longer be redone
  EXPECT_FALSE(form->RedoBtn->isEnabled());
  Click(form->RedoBtn);
  EXPECT_EQ(grid->Cell(1, 1), " ");
  Click(form->UndoBtn);
  Click(form->UndoBtn);
  EXPECT_EQ(Rows(), kDefaultRows);

  // A key that changes nothing is no step.
  TypeAt(1, 0, ' ');
  EXPECT_FALSE(form->UndoBtn->isEnabled());
}

TEST_F(UndoTest, BlackingAndClearingACellAreSteps) {
  BuildPuzzle({"   ", "   ", "   "}, "ACEG");  // surplus blanks: double clicks black out
  ASSERT_FALSE(form->ExtraBlacksLbl->isHidden());
  EXPECT_FALSE(form->UndoBtn->isEnabled());  // the built puzzle starts a new history
  DoubleClickCell(1, 1);
  ASSERT_EQ(grid->Cell(1, 1), ".");
  EXPECT_EQ(form->UndoBtn->toolTip().toStdString(), "Undo blacking out (Ctrl+Z)");
  DoubleClickCell(1, 1);
  ASSERT_EQ(grid->Cell(1, 1), " ");
  Undo();
  EXPECT_EQ(grid->Cell(1, 1), ".");
  Undo();
  EXPECT_EQ(grid->Cell(1, 1), " ");
  RedoY();
  EXPECT_EQ(grid->Cell(1, 1), ".");
}

TEST_F(UndoTest, SolveInstantlyAndASearchAreOneStepFromThePlayersBoard) {
  for (QPushButton* button : {form->InstantBtn, form->RecurseBtn}) {
    Click(form->RestartBtn);
    TypeAt(1, 0, 'B');
    TypeAt(0, 2, 'H');
    const auto played = Rows();
    Run(button);
    ASSERT_EQ(Rows(), kDefaultSolution) << button->text().toStdString();
    EXPECT_EQ(form->UndoBtn->toolTip().toStdString(), "Undo solving (Ctrl+Z)");
    Undo();  // straight back to the player's letters, which the command put aside
    EXPECT_EQ(Rows(), played) << button->text().toStdString();
    RedoShiftZ();
    EXPECT_EQ(Rows(), kDefaultSolution) << button->text().toStdString();
  }
}

// The searches and Solve instantly begin by putting the puzzle back. Begun in Build mode, the
// puzzle put back starts a history of its own: Undo never shows the grid being built. A search
// refused after the put-back leaves it as a step, so that Undo takes back one change at a time.
TEST_F(UndoTest, ThePuzzlePutBackByACommandIsWhereUndoStops) {
  for (QPushButton* button : {form->PermuteBtn, form->RecurseBtn, form->InstantBtn}) {
    const std::string what = button->text().toStdString();
    // The default puzzle typed in again, but Build complete not pressed.
    EnterBuild(4, 4);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (kDefaultRows[r][c] != ' ') TypeAt(c, r, kDefaultRows[r][c]);
    Run(button);
    ASSERT_EQ(form->Mode(), TMode::Play) << what;
    ASSERT_EQ(Rows(), kDefaultSolution) << what;
    Undo();
    EXPECT_EQ(Rows(), kDefaultRows) << what;
    EXPECT_FALSE(form->UndoBtn->isEnabled()) << what;
    RedoY();
    EXPECT_EQ(Rows(), kDefaultSolution) << what;
  }

  BuildPuzzle({"   ", "   ", "   "}, "ACEG");  // surplus blanks: the permutations are refused
  TypeAt(0, 0, 'A');
  dialogs->messages.clear();
  Run(form->PermuteBtn);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"   ", "   ", "   "}));
  TypeAt(2, 2, 'C');
  Undo();  // the C goes; the A stays put aside
  EXPECT_EQ(Rows(), (std::vector<std::string>{"   ", "   ", "   "}));
  Undo();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A  ", "   ", "   "}));
}

// A click on the case text (to see the hint) leaves the keyboard there. The undo keys still
// take back the board's last change while the text has no change of its own to take back.
TEST_F(UndoTest, TheKeysUndoTheBoardFromTheCaseTextUntilItIsEdited) {
  dialogs->newPuzzleAnswers.push_back(TGeneratorSettings{});  // a puzzle with a case text
  Run(form->NewPuzzleBtn);
  ASSERT_FALSE(form->CaseTextMemo->isHidden());
  const auto made = Rows();
  const int blank = static_cast<int>(made[0].find(' '));
  ASSERT_GE(blank, 0);
  TypeAt(blank, 0, form->UnusedLetters()[0]);
  const auto typed = Rows();
  ASSERT_NE(typed, made);
  QPlainTextEdit* text = form->CaseTextMemo;
  text->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(text->hasFocus());
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Rows(), made);
  QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Rows(), typed);
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Rows(), typed);
  // Once the text is edited, the keys are the text's own.
  const QString before = text->toPlainText();
  text->moveCursor(QTextCursor::End);
  QTest::keyClicks(text, " Mine.");
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(text->toPlainText(), before);
  EXPECT_EQ(Rows(), typed);
}

// A click on Undo or Redo leaves the keyboard in the grid, on the cell that changed: the next
// letter goes there, and a space erases there rather than pressing the button again.
TEST_F(UndoTest, AClickOnTheButtonsLeavesTheKeyboardInTheGrid) {
  TypeAt(1, 0, 'B');
  TypeAt(1, 1, 'J');
  ASSERT_TRUE(grid->hasFocus());
  Click(form->UndoBtn);
  EXPECT_EQ(Rows()[1], ". G ");
  EXPECT_TRUE(grid->hasFocus());
  QTest::keyClicks(QApplication::focusWidget(), "c");  // typed where J was taken back
  EXPECT_EQ(Rows()[1], ".CG ");
  Click(form->UndoBtn);
  Click(form->UndoBtn);  // the last step: the button goes grey
  ASSERT_FALSE(form->UndoBtn->isEnabled());
  Click(form->RedoBtn);
  EXPECT_EQ(Rows()[0], ".BD.");
  EXPECT_TRUE(grid->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // erases the B
  EXPECT_EQ(Rows()[0], ". D.");
  EXPECT_TRUE(form->UndoBtn->isEnabled());
  // By Tab they are reached as before.
  form->HintBtn->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->HintBtn, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->UndoBtn);
}

TEST_F(UndoTest, LoadingOrBuildingAPuzzleStartsANewHistory) {
  TypeAt(1, 0, 'B');
  ASSERT_TRUE(form->UndoBtn->isEnabled());
  // Build mode: nothing to undo, and the keys change nothing there.
  EnterBuild(3, 3);
  EXPECT_FALSE(form->UndoBtn->isEnabled());
  TypeAt(0, 0, 'A');
  Undo();
  EXPECT_EQ(grid->Cell(0, 0), "A");
  Click(form->BuldDoneBtn);
  EXPECT_FALSE(form->UndoBtn->isEnabled());
  TypeAt(1, 1, 'B');
  ASSERT_TRUE(form->UndoBtn->isEnabled());

  // A load from the list.
  dialogs->inputAnswers.push_back(std::string("Saved"));
  Click(form->SaveBtn);
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
  ASSERT_EQ(form->PuzzleName(), "Saved");
  EXPECT_FALSE(form->UndoBtn->isEnabled());
  EXPECT_FALSE(form->RedoBtn->isEnabled());
}

}  // namespace
}  // namespace spandle::testing
