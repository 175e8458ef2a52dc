// Puzzle codes in the window: "Copy code" puts the current puzzle's code on the clipboard,
// "Enter code" makes that puzzle the current one exactly as a load does, and a bad code is
// refused with its reason while the puzzle shown stays as it was.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "library/puzzle_code.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class CodeTest : public WindowTest {
 protected:
  // Copies the current puzzle's code; returns it as the clipboard holds it.
  std::string CopyCode() {
    dialogs->messages.clear();
    Click(form->CopyCodeBtn);
    const std::string code = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(dialogs->messages,
              std::vector<std::string>{std::string(texts::kCodeCopied) + "\n\n" + code});
    return code;
  }
  void EnterCode(const std::string& code) {
    dialogs->inputAnswers.push_back(code);
    Click(form->EnterCodeBtn);
  }
  void LoadListed(int row) {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form->ListBox1->visualItemRect(form->ListBox1->item(row)).center());
  }

  // What a load sets, to compare a puzzle entered by code with the same puzzle loaded.
  struct TShown {
    std::vector<std::string> rows;
    std::string fill, unused, letters;
    int prefill;
    bool consec, diag, consecBox, diagBox, advancedLbl, extraBlacksLbl, caseText;
    TMode mode;
    friend bool operator==(const TShown&, const TShown&) = default;
  };
  TShown Shown() {
    return {Rows(),
            form->FillLetters(),
            form->UnusedLetters(),
            form->Edit1->text().toStdString(),
            form->PrefillCount(),
            form->Rules().ConsecRule,
            form->Rules().DiagRule,
            form->ConsecCheckBox->isChecked(),
            form->AdvancedCheckBox->isChecked(),
            !form->AdvancedLbl->isHidden(),
            !form->ExtraBlacksLbl->isHidden(),
            !form->CaseTextMemo->isHidden(),
            form->Mode()};
  }
};

TEST_F(CodeTest, ACopiedCodeEnteredAgainGivesThePuzzleAsALoadDoes) {
  // Two puzzles of the library: repeated letters under the line rule with surplus blanks,
  // and one without the neighbour rule.
  QFile file(dir.filePath("Spandle.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "[Lines]\nCols=5\nRows=3\nOrigAvailable=AABBCC\nDiagRule=1\nConsecrule=1\n"
      "Black=00,\nPrefill=10A,42C,\n"
      "[Plain]\nCols=3\nRows=4\nOrigAvailable=ABCDEFGH\nDiagRule=0\nConsecrule=0\n"
      "Black=22,\nPrefill=01B,\n");
  file.close();
  form.reset();
  Open(dir.path());
  form->activateWindow();
  for (int row = 0; row < 2; ++row) {
    LoadListed(row);
    const TShown loaded = Shown();
    TypeAt(grid->Col(), grid->Row(), ' ');  // the player's work is not part of the code
    const std::string code = CopyCode();
    ASSERT_EQ(code.rfind(kPuzzleCodePrefix, 0), 0u) << code;
    // Another puzzle comes in between.
    LoadListed(1 - row);
    EnterCode(code);
    EXPECT_EQ(Shown(), loaded) << code;
    EXPECT_EQ(form->PuzzleName(), code);
    EXPECT_EQ(form->Label1->text().toStdString(), code);
    EXPECT_EQ(form->PuzzleBoard(), TBoardrec::FromRows(loaded.rows));
    EXPECT_FALSE(form->UndoBtn->isEnabled());
    EXPECT_EQ(dialogs->messages.size(), 1u);  // the one of Copy code
    // The list no longer marks a puzzle as the current one; a click loads it again.
    EXPECT_EQ(form->ListBox1->currentRow(), -1);
    LoadListed(row);
    EXPECT_EQ(Shown(), loaded);
  }
}

TEST_F(CodeTest, CopyCodeInBuildModeTakesThePuzzleBeingBuilt) {
  EnterBuild(4, 3);
  form->Edit1->setText("ABCDEFGHIJKL");
  TypeAt(2, 1, 'C');
  const std::string code = CopyCode();
  const TCodeReading reading = ReadPuzzleCode(code);
  ASSERT_TRUE(reading.ok) << reading.message;
  EXPECT_EQ(reading.puzzle.grid.RowStrings(), (std::vector<std::string>{"    ", "  C ", "    "}));
  EXPECT_EQ(reading.puzzle.letters, "ABCDEFGHIJKL");
}

TEST_F(CodeTest, ACodeEnteredInBuildModeArrivesInPlayModeWholly) {
  const std::string code = CopyCode();
  EnterBuild(3, 3);
  EnterCode(code);
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_EQ(form->ModeGrp->ItemIndex(), 0);
  EXPECT_FALSE(form->BuildPanel->isVisible());
  EXPECT_TRUE(form->HintBtn->isEnabled());
  EXPECT_TRUE(form->LetterLbl->isVisible());
  EXPECT_EQ(Rows(), kDefaultRows);
  // The grid plays.
  TypeAt(1, 0, 'B');
  EXPECT_EQ(Rows()[0], ".BD.");
  EXPECT_TRUE(form->UndoBtn->isEnabled());
}

// A code given on the command line opens its puzzle at start; a bad one is refused with the
// code reader's reason and the usual start stands.
TEST_F(CodeTest, ACodeAtStartOpensItsPuzzleAndABadOneKeepsTheUsualStart) {
  const std::string good = CopyCode();
  const auto usual = Rows();
  LoadListed(1);
  form->StartWithCode(good);
  EXPECT_EQ(form->PuzzleName(), good);
  EXPECT_EQ(Rows(), usual);
  dialogs->messages.clear();
  const std::string bad = good.substr(0, good.size() - 3);
  const auto before = Rows();
  const std::string name = form->PuzzleName();
  form->StartWithCode(bad);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{ReadPuzzleCode(bad).message});
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(form->PuzzleName(), name);
}

TEST_F(CodeTest, ABadCodeIsRefusedAndThePuzzleStays) {
  const std::string good = CopyCode();
  TypeAt(1, 0, 'B');
  const auto before = Rows();
  std::string mistyped = good;
  mistyped[6] = mistyped[6] == '7' ? '8' : '7';
  struct Case {
    const char* what;
    std::string code;
  };
  const Case cases[] = {
      {"one character changed", mistyped},
      {"cut short", good.substr(0, good.size() - 3)},
      {"not a code at all", "hello"},
  };
  for (const Case& c : cases) {
    dialogs->messages.clear();
    EnterCode(c.code);
    ASSERT_EQ(dialogs->messages.size(), 1u) << c.what;
    EXPECT_EQ(dialogs->messages[0], ReadPuzzleCode(c.code).message) << c.what;
    EXPECT_EQ(Rows(), before) << c.what;
    EXPECT_EQ(form->PuzzleName(), kDefaultPuzzleName) << c.what;
    EXPECT_TRUE(form->UndoBtn->isEnabled()) << c.what;  // the history is kept too
  }
  // Cancel, or nothing typed: nothing happens.
  dialogs->messages.clear();
  dialogs->inputAnswers.push_back(std::nullopt);
  Click(form->EnterCodeBtn);
  EnterCode("   ");
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_EQ(Rows(), before);
  // The same code in lower case, with blanks around it, is read.
  std::string lower = good;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EnterCode("  " + lower + " ");
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0];
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_EQ(form->PuzzleName(), good);
}

// A refused code opens the box again with what was typed, to be put right; Cancel there ends
// with the puzzle as it was.
TEST_F(CodeTest, ARefusedCodeComesBackInTheBoxToBePutRight) {
  const std::string good = CopyCode();
  const std::string box = std::string(texts::kEnterCodeBox) + "|" + texts::kEnterCodePrompt + "|";
  // Wrapped after "SP1-" as a chat wraps it, with one character mistyped, then put right.
  const std::string wrapped = "SP1-\n" + good.substr(4, 9) + "\n" + good.substr(13);
  std::string damaged = wrapped;
  damaged[7] = damaged[7] == '7' ? '8' : '7';
  TypeAt(1, 0, 'B');
  dialogs->prompts.clear();
  dialogs->messages.clear();
  dialogs->inputAnswers = {damaged, wrapped};
  Click(form->EnterCodeBtn);
  EXPECT_EQ(dialogs->prompts, (std::vector<std::string>{box, box + damaged}));
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{ReadPuzzleCode(damaged).message});
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_EQ(form->PuzzleName(), good);

  TypeAt(1, 0, 'B');
  const auto before = Rows();
  dialogs->prompts.clear();
  dialogs->messages.clear();
  dialogs->inputAnswers = {"SP1-#" + good.substr(5), std::nullopt};
  Click(form->EnterCodeBtn);
  EXPECT_EQ(dialogs->prompts, (std::vector<std::string>{box, box + "SP1-#" + good.substr(5)}));
  EXPECT_EQ(dialogs->messages,
            std::vector<std::string>{"The code has a character that no puzzle code holds: \"#\"."});
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(form->UndoBtn->isEnabled());
}

}  // namespace
}  // namespace spandle::testing
