// Edit puzzle: the current puzzle opened in Build mode as it is given, with its size, letters,
// rules, given cells, name and case text, without the player's letters or blacked-out cells;
// "Build complete" gives the same puzzle back, or the puzzle as changed. It asks nothing, and
// the mode group's way to Build mode still asks and starts on a blank grid.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace spandle::testing {
namespace {

// Five by three, the row, column and diagonal rule without the alphabet rule, twelve letters
// for eleven blank cells (one is the player's to black out), a case text and a hint.
const QByteArray kWide =
    "[Wide]\nCols=5\nRows=3\nOrigAvailable=ABCDEFGHIJKL\nDiagRule=1\nConsecrule=0\n"
    "Black=00,41,\nPrefill=20A,12K,\nText=Five across\nHint=Look left\n";
const std::vector<std::string> kWideRows = {". A  ", "    .", " K   "};

class EditPuzzleTest : public WindowTest {
 protected:
  void SetUp() override {
    QFile file(QDir(dir.path()).filePath("Spandle.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kWide);
    file.close();
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void LoadWide() {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
    ASSERT_EQ(form->PuzzleName(), "Wide");
  }
  std::vector<TPoint> Givens() const {
    return {form->PrefillCells().begin(), form->PrefillCells().begin() + form->PrefillCount()};
  }
  void ExpectBuildMode() {
    EXPECT_EQ(form->Mode(), TMode::Build);
    EXPECT_EQ(form->ModeGrp->ItemIndex(), 1);
    EXPECT_TRUE(form->BuildPanel->isVisible());
    EXPECT_FALSE(form->EditPuzzleBtn->isVisible());
    EXPECT_FALSE(form->LetterLbl->isVisible());
    EXPECT_FALSE(form->UndoBtn->isEnabled());
  }
};

TEST_F(EditPuzzleTest, TheLoadedPuzzleComesIntoBuildModeAsGivenAndBuildsBackTheSame) {
  LoadWide();
  const TPuzzle loaded = form->Game().Puzzle();
  const std::vector<TPoint> givens = Givens();
  // The player's letters and the cell the player blacked out stay behind.
  TypeAt(1, 0, 'C');
  DoubleClickCell(4, 2);
  ASSERT_EQ(Rows()[2], " K  .");
  // Ctrl+E, as the button.
  QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
  ExpectBuildMode();
  EXPECT_EQ(Rows(), kWideRows);
  EXPECT_EQ(form->GridSize(), (TPoint{5, 3}));
  EXPECT_EQ(form->ColGrp->ItemIndex(), 2);
  EXPECT_EQ(form->RowGrp->ItemIndex(), 0);
  EXPECT_EQ(form->Edit1->text(), "ABCDEFGHIJKL");
  EXPECT_TRUE(form->AdvancedCheckBox->isChecked());
  EXPECT_FALSE(form->ConsecCheckBox->isChecked());
  EXPECT_EQ(Givens(), givens);
  EXPECT_TRUE(form->Game().IsGiven({2, 0}));
  EXPECT_EQ(form->PuzzleName(), "Wide");
  EXPECT_EQ(form->CaseTextMemo->toPlainText(), "Five across");
  EXPECT_TRUE(form->CaseTextMemo->isVisible());
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());

  Click(form->BuldDoneBtn);
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_EQ(form->Game().Puzzle().grid, loaded.grid);
  EXPECT_EQ(form->Game().Puzzle().letters, loaded.letters);
  EXPECT_EQ(form->Rules().ConsecRule, loaded.rules.ConsecRule);
  EXPECT_EQ(form->Rules().DiagRule, loaded.rules.DiagRule);
  EXPECT_EQ(Givens(), givens);
  EXPECT_EQ(form->PuzzleName(), "Wide");
  EXPECT_TRUE(form->ExtraBlacksLbl->isVisible());
  EXPECT_TRUE(form->EditPuzzleBtn->isVisible());
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(EditPuzzleTest, TheAuthorsChangesMakeThePuzzleBuilt) {
  Click(form->EditPuzzleBtn);  // the start-up puzzle
  ExpectBuildMode();
  EXPECT_EQ(Rows(), kDefaultRows);
  TypeAt(1, 0, 'b');
  DoubleClickCell(3, 3);
  TypeAt(2, 1, ' ');  // G stays on the grid, no longer given, until Build complete
  EXPECT_EQ(form->PrefillCount(), 3);
  Click(form->BuldDoneBtn);
  EXPECT_EQ(form->PuzzleBoard().RowStrings(),
            (std::vector<std::string>{".BD.", ". G ", "   I", "...."}));
  EXPECT_EQ(form->PrefillCount(), 4);
  EXPECT_EQ(form->UnusedLetters(), "ACEFHJ");
  EXPECT_TRUE(form->Game().BuiltUnsaved());
  EXPECT_EQ(form->PuzzleName(), kDefaultPuzzleName);
}

TEST_F(EditPuzzleTest, ABuiltPuzzleNotYetSavedIsEditedWithoutAQuestion) {
  BuildPuzzle({"A  ", "   ", "  ."}, "ABCDEFGH", false);
  ASSERT_TRUE(form->Game().BuiltUnsaved());
  TypeAt(1, 0, 'C');
  Click(form->EditPuzzleBtn);
  ExpectBuildMode();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A  ", "   ", "  ."}));
  EXPECT_EQ(form->Edit1->text(), "ABCDEFGH");
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());
  EXPECT_TRUE(form->Game().BuiltUnsaved());
}

TEST_F(EditPuzzleTest, TheModeGroupStillAsksAndStartsOnABlankGrid) {
  LoadWide();
  dialogs->confirmAnswers.push_back(true);
  Click(form->ModeGrp->Item(1));
  EXPECT_EQ(dialogs->questions, std::vector<std::string>{texts::kBuildQuestion});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"    ", "    ", "    ", "    "}));
  // Edit puzzle has no part in Build mode: its key does nothing there.
  QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Rows()[0], "    ");
  EXPECT_EQ(form->Mode(), TMode::Build);
}

}  // namespace
}  // namespace spandle::testing
