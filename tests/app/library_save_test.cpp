// Saving and loading through the window where work could be lost: Cancel in the name box, a
// name already in the library, a puzzle that fails its analysis, the case text kept, letters
// and names beyond ASCII kept byte for byte, and focus arriving in the list.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace spandle::testing {
namespace {

const char* const kDefaultSection =
    "[Default]\nCols=4\nRows=4\nOrigAvailable=ABCDEFGHIJ\nDiagRule=0\nConsecrule=1\n"
    "Black=00,01,03,13,23,30,\nPrefill=20D,21G,32I,\nText=Old case\nHint=Look left\n";

class SaveLoadTest : public WindowTest {
 protected:
  QString LibraryFile() const { return QDir(dir.path()).filePath("Spandle.ini"); }
  void WriteLibrary(const QByteArray& text) {
    QFile file(LibraryFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QByteArray Library() const {
    QFile file(LibraryFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A fresh window on the library as it now stands.
  void Reopen() {
    form.reset();
    Open(dir.path());
  }
  void ChooseByMouse(int row) {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form->ListBox1->visualItemRect(form->ListBox1->item(row)).center());
  }
};

TEST_F(SaveLoadTest, CancelInTheNameBoxSavesNothing) {
  TypeAt(1, 0, 'B');
  dialogs->inputAnswers.push_back(std::nullopt);
  Click(form->SaveBtn);
  EXPECT_EQ(dialogs->prompts.size(), 1u);
  EXPECT_FALSE(QFile::exists(LibraryFile()));
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_EQ(form->PuzzleName(), "Default");
  EXPECT_EQ(grid->Cell(1, 0), "B");
}

TEST_F(SaveLoadTest, ANameAlreadyInTheLibraryIsReplacedOnlyOnYes) {
  struct Case {
    const char* what;
    std::string name;  // typed in the name box
    bool yes;
  };
  const Case cases[] = {
      {"the offered name, No", "Default", false},
      {"another letter case, No", "DEFAULT", false},
      {"the offered name, Yes", "Default", true},
  };
  for (const Case& c : cases) {
    WriteLibrary(kDefaultSection);
    Reopen();
    EnterBuild(3, 3);
    TypeAt(0, 0, 'A');
    Click(form->BuldDoneBtn);
    dialogs->inputAnswers.push_back(c.name);
    dialogs->confirmAnswers.push_back(c.yes);
    dialogs->questions.clear();
    dialogs->defaultNoQuestions.clear();
    Click(form->SaveBtn);
    EXPECT_EQ(dialogs->questions,
              std::vector<std::string>{
                  "The library already has a puzzle named \"Default\".  Replace it?"})
        << c.what;
    // Enter alone keeps the puzzle that is there.
    EXPECT_EQ(dialogs->defaultNoQuestions, dialogs->questions) << c.what;
    EXPECT_TRUE(dialogs->messages.empty()) << c.what;
    if (c.yes) {
      EXPECT_TRUE(Library().contains("Cols=3\n")) << c.what;
      EXPECT_TRUE(Library().contains("Prefill=00A,\n")) << c.what;
      EXPECT_EQ(Library().count("[Default]"), 1) << c.what;
    } else {
      EXPECT_EQ(Library(), QByteArray(kDefaultSection)) << c.what;
    }
  }
}

TEST_F(SaveLoadTest, ANewNameIsSavedWithoutAQuestion) {
  WriteLibrary(kDefaultSection);
  Reopen();
  dialogs->inputAnswers.push_back(std::string("Another"));
  Click(form->SaveBtn);
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_TRUE(Library().contains("[Another]\nCols=4\n"));
  EXPECT_TRUE(Library().startsWith(kDefaultSection));
}

TEST_F(SaveLoadTest, APuzzleThatFailsItsAnalysisIsNotSaved) {
  EnterBuild(3, 3);
  form->Edit1->setText("ABC");
  TypeAt(0, 0, 'Z');
  Click(form->SaveBtn);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{
                                   "This puzzle cannot be saved: Prefiiled letter Z is not one of "
                                   "the first 9 letters, correct and retry"});
  EXPECT_TRUE(dialogs->prompts.empty());  // not even asked for a name
  EXPECT_FALSE(QFile::exists(LibraryFile()));
}

TEST_F(SaveLoadTest, ASaveWhileTheCaseTextIsHiddenKeepsTheStoredText) {
  WriteLibrary(kDefaultSection);
  Reopen();
  ASSERT_FALSE(form->CaseTextMemo->isVisible());
  dialogs->confirmAnswers.push_back(true);
  Click(form->SaveBtn);
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_TRUE(Library().contains("\nText=Old case\n")) << Library().toStdString();
  EXPECT_TRUE(Library().contains("\nHint=Look left\n"));
  EXPECT_EQ(Library().count("Text="), 1);
}

TEST_F(SaveLoadTest, LettersBeyondAsciiComeBackAsTheBytesSaved) {
  // The two bytes C3 A9 are two letters (A-tilde and the copyright sign), not one e-acute.
  EnterBuild(3, 3);
  form->Edit1->setText(QString::fromLatin1("\xC3\xA9"));
  Click(form->BuldDoneBtn);
  ASSERT_EQ(form->FillLetters(), "\xC3\xA9");
  dialogs->inputAnswers.push_back(std::string("Bytes"));
  Click(form->SaveBtn);
  EXPECT_TRUE(Library().contains("OrigAvailable=\xC3\xA9\n"));
  Reopen();
  ChooseByMouse(0);
  EXPECT_EQ(form->FillLetters(), "\xC3\xA9");
  EXPECT_EQ(form->Edit1->text(), QString::fromLatin1("\xC3\xA9"));
  EXPECT_EQ(form->AvailLbl->text(), QString::fromUtf8("Available letters: \u00C3, \u00A9"));
}

TEST_F(SaveLoadTest, ASectionNameThatIsNotUtf8LoadsAndSavesUnderItsOwnBytes) {
  WriteLibrary("[Caf\xE9]\nCols=3\nRows=3\nOrigAvailable=ACE\nConsecrule=1\nBlack=00,\n");
  Reopen();
  ASSERT_EQ(form->ListBox1->count(), 1);
  EXPECT_EQ(form->ListBox1->item(0)->text(), QString::fromUtf8("Caf\u00E9"));
  ChooseByMouse(0);
  EXPECT_EQ(form->PuzzleName(), "Caf\xE9");
  EXPECT_EQ(Rows(), (std::vector<std::string>{".  ", "   ", "   "}));
  EXPECT_EQ(form->FillLetters(), "ACE");
  // Saved again under the name offered: the same section, asked about first.
  dialogs->confirmAnswers.push_back(true);
  Click(form->SaveBtn);
  EXPECT_EQ(
      dialogs->questions,
      std::vector<std::string>{"The library already has a puzzle named \"Caf\xE9\".  Replace it?"});
  EXPECT_EQ(Library().count("[Caf"), 1) << Library().toStdString();
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(SaveLoadTest, FocusArrivingInTheListLoadsNothingAndASelectionLoads) {
  WriteLibrary(QByteArray(kDefaultSection) +
               "[Small]\nCols=3\nRows=3\nOrigAvailable=ACE\nConsecrule=1\nBlack=00,\n");
  Reopen();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  TypeAt(1, 0, 'B');  // a board in progress
  form->SaveBtn->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form->SaveBtn, Qt::Key_Tab);
  ASSERT_TRUE(form->ListBox1->hasFocus());
  EXPECT_TRUE(form->ListBox1->selectedItems().isEmpty());
  EXPECT_EQ(grid->Cell(1, 0), "B");
  EXPECT_EQ(form->PuzzleName(), "Default");
  // Shift+Tab out and back in: still nothing.
  QTest::keyClick(form->ListBox1, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_FALSE(form->ListBox1->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(form->ListBox1->hasFocus());
  EXPECT_EQ(grid->Cell(1, 0), "B");
  // Enter loads the entry marked as current; an arrow key loads the entry it selects.
  QTest::keyClick(form->ListBox1, Qt::Key_Return);
  EXPECT_EQ(form->PuzzleName(), "Default");
  EXPECT_EQ(grid->Cell(1, 0), " ");
  EXPECT_EQ(form->PrefillCount(), 3);
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(form->PuzzleName(), "Small");
  EXPECT_EQ(Rows(), (std::vector<std::string>{".  ", "   ", "   "}));
  EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
}  // namespace spandle::testing
