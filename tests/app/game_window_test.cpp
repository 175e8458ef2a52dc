// The game in the window, with real key events: pencil marks and Fill marks, the game kept
// between starts (and after a kill), the clock and best times, and the marked conflicts.
#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSettings>

#include "desktop_identity.h"
#include "library/file_access.h"
#include "library/puzzle_code.h"
#include "puzzle/grid_keys.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// Plays puzzles by key events and checks the board, the marks, the game file and the stored
// settings against each other. SetUp starts each test with empty settings and an active window.
// Restart closes the window and opens another on the same folder, so whatever is still there
// afterwards went through the disk or the settings. GameFileText reads the file of the open
// window, and Solve fills the start-up puzzle's seven blank cells for the tests of solving and
// best times.
class GameWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // Cleared before the window opens, so no best time or option left by an earlier test can reach
    // it.
    OptionSettings()->clear();
    WindowTest::SetUp();
    Activate();
  }
  // Shortcuts reach the window once it is active.
  void Activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(grid, key, modifiers); }
  // Closes the window (as the player does) and starts the program again on the same folder.
  void Restart() {
    // The order matters: the window is closed as a player would close it, then destroyed, and only
    // then is the folder opened again. The old dialogs pointer is dropped with its form, so tests
    // must read dialogs afresh after a restart.
    form->close();
    form.reset();
    dialogs = nullptr;
    Open(dir.path());
    Activate();
  }
  std::string GameFileText() const { return ReadWholeFile(form->GameFile()).text; }
  // Types the start-up puzzle's solution.
  void Solve() {
    const std::string letters = "BJAHECF";
    const TPoint cells[] = {{1, 0}, {1, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 3}};
    for (int i = 0; i < 7; ++i) TypeAt(cells[i].X, cells[i].Y, letters[static_cast<size_t>(i)]);
  }
};

TEST_F(GameWindowTest, MarkModeTogglesSmallMarksThatNeverCountAsLetters) {
  Keys(Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(form->MarkBtn->isChecked());
  TypeAt(1, 0, 'a');
  // These keys go to the grid without choosing a cell again, so they also show that a mark leaves
  // the cursor where it is: A, C and J land in one cell.
  QTest::keyClicks(grid, "CJ");
  EXPECT_EQ(form->Game().MarksAt({1, 0}), "ACJ");
  EXPECT_EQ(Rows()[0], ". D.");
  // All seven letters are still unused, since marks take none of them.
  EXPECT_EQ(form->UnusedLetters(), "ABCEFHJ");
  // Screen readers hear the marks.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("blank, marks A, C, J"));
  // A mark on a given cell is refused with a message.
  TypeAt(2, 0, 'A');
  ASSERT_FALSE(dialogs->messages.empty());
  EXPECT_EQ(dialogs->messages.back(), kMarkRefusedMessage);
  // Undo takes back one mark; the button leaves mark mode and letters go in again.
  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Game().MarksAt({1, 0}), "AC");
  Click(form->MarkBtn);
  TypeAt(1, 0, 'B');
  EXPECT_EQ(Rows()[0], ".BD.");
  EXPECT_EQ(form->Game().MarksAt({1, 0}), "");  // hidden under the letter
  // The space takes B off the board, and the two marks under it show again.
  TypeAt(1, 0, ' ');
  EXPECT_EQ(form->Game().MarksAt({1, 0}), "AC");
}

TEST_F(GameWindowTest, FillMarksMarksEveryBlankCellInOneUndoableStep) {
  TypeAt(1, 0, 'B');
  Keys(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  // A and C stand next to B in the alphabet, C and E next to D, F and H next to G. With B, D and G
  // around this cell, only J is left of the unused letters.
  EXPECT_EQ(form->Game().MarksAt({1, 1}), "J");
  EXPECT_FALSE(form->Game().MarksAt({0, 2}).empty());
  // One undo removes the marks of all cells, while the B typed before them stays because it is a
  // step of its own.
  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(form->Game().Marks().Empty());
  EXPECT_EQ(Rows()[0], ".BD.");
}

TEST_F(GameWindowTest, TheGameInProgressComesBackAtTheNextStartUndoIncluded) {
  TypeAt(1, 0, 'B');
  TypeAt(1, 1, 'J');
  Keys(Qt::Key_M, Qt::ControlModifier);
  TypeAt(3, 1, 'A');
  Restart();
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_EQ(Rows()[0], ".BD.");
  EXPECT_EQ(Rows()[1], ".JG ");
  EXPECT_EQ(form->Game().MarksAt({3, 1}), "A");
  // Mark mode itself is kept, not only the marks made in it.
  EXPECT_TRUE(form->MarkBtn->isChecked());
  EXPECT_EQ(form->PuzzleName(), kDefaultPuzzleName);
  EXPECT_EQ(form->UnusedLetters(), "ACEFH");
  ASSERT_TRUE(form->UndoBtn->isEnabled());
  // The first undo takes back the mark A and the second the J, so the steps come back in their
  // order. B is an earlier step and is not touched.
  Keys(Qt::Key_Z, Qt::ControlModifier);
  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Rows()[1], ". G ");
}

TEST_F(GameWindowTest, ALoadedPuzzleComesBackWithItsNameRulesAndLetters) {
  BuildPuzzle({"   ", " A ", "   "}, "ABCDEFGHI", true, true);
  TypeAt(0, 0, 'C');
  Restart();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"C  ", " A ", "   "}));
  EXPECT_TRUE(form->Rules().DiagRule);
  EXPECT_TRUE(form->AdvancedCheckBox->isChecked());
  // The whole set of letters comes back, including the given A and the C already placed.
  EXPECT_EQ(form->FillLetters(), "ABCDEFGHI");
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("ABCDEFGHI"));
  EXPECT_EQ(form->PrefillCount(), 1);
  EXPECT_EQ(form->GridSize(), (TPoint{3, 3}));
}

TEST_F(GameWindowTest, EachChangeIsOnDiskWithinASecondWithoutClosing) {
  TypeAt(1, 0, 'B');
  // A kill now would lose nothing: the change is written without the window closing.
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return GameFileText().find("|.BD.") != std::string::npos; }, 1000));
  TGame read;
  std::string why;
  // The text is read into a fresh game, so the file must be complete and readable, not just
  // contain the row looked for.
  EXPECT_TRUE(read.FromText(GameFileText(), why)) << why;
}

TEST_F(GameWindowTest, ASolvedGameIsNotBroughtBackAndTheBestTimeIsKept) {
  Solve();
  // back() needs at least one message, so the test stops here if solving said nothing.
  ASSERT_FALSE(dialogs->messages.empty());
  EXPECT_EQ(dialogs->messages.back(), kSolvedMessage);
  EXPECT_TRUE(form->ClockLbl->text().startsWith("Solved in "));
  EXPECT_TRUE(form->ClockLbl->text().endsWith(", your best time"));
  Restart();
  EXPECT_EQ(Rows(), kDefaultRows);
  // Solved again slower than the best time, the best one is shown and kept.
  const TPuzzleCodeResult code = PuzzleCode({DefaultPuzzleBoard(), kDefaultLetters, {true, false}});
  ASSERT_TRUE(code.ok);
  const QString key = "BestTimes/" + QString::fromStdString(code.code);
  EXPECT_TRUE(OptionSettings()->contains(key));
  // A best time of zero cannot be beaten, so the second solution must show it as 0:00 and leave it
  // stored.
  OptionSettings()->setValue(key, 0);
  Solve();
  EXPECT_TRUE(form->ClockLbl->text().endsWith("(best 0:00)"))
      << form->ClockLbl->text().toStdString();
  EXPECT_EQ(OptionSettings()->value(key).toLongLong(), 0);
}

TEST_F(GameWindowTest, ADamagedGameIsSetAsideWithOneMessageAndTheStartUpPuzzleShows) {
  // The path is copied while the form exists, as it is needed after the form is destroyed.
  const std::string path = form->GameFile();
  form->close();
  form.reset();
  // The file is replaced only after the window is gone, so closing cannot write over it. An empty
  // result means the write succeeded.
  ASSERT_EQ(ReplaceFileContents(path, "[Spandle game]\nVersion=9\n"), "");
  Open(dir.path());
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].find("newer version"), std::string::npos) << dialogs->messages[0];
  EXPECT_NE(dialogs->messages[0].find(".damaged"), std::string::npos) << dialogs->messages[0];
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path + ".damaged")));
  EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(GameWindowTest, ASecondWindowOpenAtOnceLeavesTheFirstOnesGameAlone) {
  TypeAt(1, 0, 'B');
  // Written at once, so the first window's game is on disk before the second window opens on the
  // same folder.
  form->SaveGameNow();
  auto scripted = std::make_unique<TScriptedDialogs>();
  TForm1 second(std::move(scripted), dir.path());
  second.show();
  second.FormActivate();
  EXPECT_FALSE(second.KeepsGame());
  EXPECT_EQ(second.Game().Board().RowStrings()[0], ". D.");  // the start-up puzzle
  // The second window gets a change of its own and is closed, the moment at which a window that
  // kept the game would write it.
  second.StringGrid1->SetCurrent(1, 1);
  QTest::keyClicks(second.StringGrid1, "J");
  second.close();
  // The file still has the first window's B and nothing of the J typed in the second.
  EXPECT_NE(GameFileText().find("|.BD."), std::string::npos);
  EXPECT_EQ(GameFileText().find("|.JG"), std::string::npos);
}

TEST_F(GameWindowTest, BuildModeHidesTheClockAndThePlayOptionsBehindItsPanel) {
  EnterBuild(4, 4);
  // The casts give the list one element type; the label and the check boxes are different classes.
  for (QWidget* control :
       {static_cast<QWidget*>(form->ClockLbl), static_cast<QWidget*>(form->AutoMarksCheckBox),
        static_cast<QWidget*>(form->ConflictsCheckBox)}) {
    EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_FALSE(control->geometry().intersects(form->BuildPanel->geometry()) &&
                 control->isVisible());
  }
  Click(form->BuldDoneBtn);
  EXPECT_TRUE(form->ClockLbl->isVisible());
  EXPECT_TRUE(form->ConflictsCheckBox->isVisible());
}

TEST_F(GameWindowTest, TheClockPausesWhileTheWindowIsMinimised) {
  EXPECT_TRUE(form->Game().ClockRunning());
  EXPECT_TRUE(form->ClockLbl->text().startsWith("Time: "));
  form->setWindowState(Qt::WindowMinimized);
  // The change of state reaches the window as an event, so the event loop has to run before the
  // clock is checked.
  QTest::qWait(10);
  EXPECT_FALSE(form->Game().ClockRunning());
  form->setWindowState(Qt::WindowNoState);
  QTest::qWait(10);
  EXPECT_TRUE(form->Game().ClockRunning());
}

TEST_F(GameWindowTest, ConflictsAreMarkedOnlyWhenThePlayerAsksAndTheOptionIsKept) {
  const auto orange = [this](int column, int row) {
    // The cell is rendered to an image and searched for one pixel of exactly this orange, so the
    // test depends on the drawn colour and not on a flag.
    const QImage image = grid->grab(grid->CellRect(column, row)).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)) == QColor(230, 120, 0)) return true;
    return false;
  };
  TypeAt(1, 0, 'C');  // next to the given D
  // Moves the cursor away from the cells that are looked at below.
  ClickCell(3, 2);
  EXPECT_FALSE(orange(1, 0));
  Click(form->ConflictsCheckBox);
  EXPECT_TRUE(orange(1, 0));
  // Both letters of the conflict are marked, the given D as well as the typed C. The G below D
  // takes no part and stays unmarked.
  EXPECT_TRUE(orange(2, 0));
  EXPECT_FALSE(orange(2, 1));
  EXPECT_TRUE(dialogs->messages.empty());  // nothing is said
  // The option must survive the restart both in the check box and in the game's own options.
  Restart();
  EXPECT_TRUE(form->ConflictsCheckBox->isChecked());
  EXPECT_TRUE(form->Game().Options().showConflicts);
}

}  // namespace
}  // namespace spandle::testing
