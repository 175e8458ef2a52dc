// The exact solver's commands through their buttons: Check puzzle in Play and Build mode,
// Hint (a letter placed, a wrong letter named, the last cell leading to the verification) and
// Solve instantly.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>
#include <regex>

#include "job_hold.h"
#include "puzzle/grid_keys.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class SolverCommandTest : public WindowTest {
 protected:
  // Clicks the button and waits for the command to end.
  void Run(QAbstractButton* button) {
    Click(button);
    ASSERT_TRUE(WaitForSearch());
  }
  // Ctrl+H: the hint's letter at once, without its reason.
  void HintKey() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(grid, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(WaitForSearch());
  }

  TJobHold hold_;
};

TEST_F(SolverCommandTest, CheckCountsTheSolutionsOfTheCurrentPuzzle) {
  TypeAt(1, 0, 'A');  // the player's letters are not part of the puzzle checked
  Run(form->CheckBtn);
  // A puzzle with one solution is rated too.
  EXPECT_EQ(
      dialogs->messages,
      std::vector<std::string>{
          "The puzzle (as given, not your letters) has exactly one solution. Level 1 (singles)."});
  EXPECT_EQ(grid->Cell(1, 0), "A");
  EXPECT_EQ(form->CheckBtn->text().toStdString(), texts::kCheckCaption);
}

TEST_F(SolverCommandTest, CheckInBuildModeTakesTheGridTheLettersAndTheTickedRules) {
  struct Case {
    const char* letters;
    bool consec;
    const char* expected;  // the message, or its start
  };
  const Case cases[] = {
      {"AAAAAAAAA", true, "This puzzle has no solution."},
      {"ABCDE", true, "This puzzle has "},
  };
  for (const Case& c : cases) {
    EnterBuild(3, 3);
    form->Edit1->setText(c.letters);
    if (form->ConsecCheckBox->isChecked() != c.consec) Click(form->ConsecCheckBox);
    dialogs->messages.clear();
    Run(form->BuildCheckBtn);
    ASSERT_EQ(dialogs->messages.size(), 1u) << c.letters;
    EXPECT_EQ(dialogs->messages[0].rfind(c.expected, 0), 0u) << dialogs->messages[0];
    EXPECT_EQ(form->Mode(), TMode::Build);  // still building
    EXPECT_TRUE(form->BuildPanel->isVisible());
    Click(form->BuldDoneBtn);
  }
}

// Givens that already break the rules: Build complete names them and makes the puzzle the
// current one all the same; Check, Hint and Solve instantly say it has no solution.
TEST_F(SolverCommandTest, GivensThatBreakTheRulesAreNamedAndLeaveNoSolution) {
  struct Case {
    std::vector<std::string> rows;
    const char* letters;
    bool consec, diag;
    const char* message;
  };
  const Case cases[] = {
      {{"AB ", "   ", "   "},
       "ABDFHJLNP",
       true,
       false,
       "The given letters A at column 1, row 1 and B at column 2, row 1 break the rules: this "
       "puzzle has no solution."},
      {{"A  ", "   ", "  A"},
       "AACEGIKMO",
       false,
       true,
       "The given letters A at column 1, row 1 and A at column 3, row 3 break the rules: this "
       "puzzle has no solution."},
  };
  for (const Case& c : cases) {
    dialogs->messages.clear();
    BuildPuzzle(c.rows, c.letters, c.consec, c.diag);
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{c.message}) << c.letters;
    EXPECT_EQ(form->Mode(), TMode::Play);
    EXPECT_EQ(form->PuzzleBoard(), TBoardrec::FromRows(c.rows));
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(form->CheckBtn),
                                    static_cast<QAbstractButton*>(form->InstantBtn)}) {
      dialogs->messages.clear();
      Run(button);
      EXPECT_EQ(dialogs->messages, std::vector<std::string>{c.message})
          << button->text().toStdString();
      EXPECT_EQ(Rows(), c.rows);  // nothing placed
    }
    dialogs->messages.clear();
    HintKey();
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{c.message}) << "Ctrl+H";
    // Hint itself says it beside the board, twice alike: there is nothing to place.
    dialogs->messages.clear();
    for (int press = 0; press < 2; ++press) {
      Run(form->HintBtn);
      EXPECT_EQ(form->HintLbl->text().toStdString(), c.message);
    }
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Rows(), c.rows);
  }
}

TEST_F(SolverCommandTest, HintKeyPlacesOneCorrectLetter) {
  HintKey();
  EXPECT_TRUE(dialogs->messages.empty());
  int placed = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (Rows()[r][c] != kDefaultRows[r][c]) {
        ++placed;
        EXPECT_EQ(Rows()[r][c], kDefaultSolution[r][c]) << c << "," << r;
      }
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(form->UnusedLetters().size(), 6u);
}

TEST_F(SolverCommandTest, HintNamesALetterThatNoSolutionHasThere) {
  TypeAt(1, 0, 'A');  // the solution has B there
  const auto before = Rows();
  HintKey();
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].rfind("The letter A at column ", 0), 0u) << dialogs->messages[0];
  EXPECT_EQ(Rows(), before);
}

// A click on Hint leaves the keyboard in the grid, where the hint moved the cursor on: the next
// letter goes there, and a space does not ask for another hint.
TEST_F(SolverCommandTest, AClickOnHintLeavesTheKeyboardInTheGrid) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ClickCell(1, 0);
  ASSERT_TRUE(grid->hasFocus());
  Run(form->HintBtn);  // the reason
  Run(form->HintBtn);  // the letter
  const std::string unused = form->UnusedLetters();
  ASSERT_EQ(unused.size(), 6u);  // the hint placed one letter
  EXPECT_TRUE(grid->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(form->SearchRunning());
  EXPECT_EQ(form->UnusedLetters(), unused);
  QTest::keyClicks(QApplication::focusWidget(), QString(QChar::fromLatin1(unused[0])));
  EXPECT_EQ(form->UnusedLetters(), unused.substr(1));
}

TEST_F(SolverCommandTest, AHintOnTheLastCellLeadsToTheVerification) {
  TypeAt(0, 2, 'H');
  TypeAt(1, 0, 'B');
  TypeAt(1, 1, 'J');
  TypeAt(1, 2, 'E');
  TypeAt(2, 2, 'C');
  TypeAt(3, 1, 'A');
  HintKey();
  EXPECT_EQ(Rows(), kDefaultSolution);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{kSolvedMessage});
}

TEST_F(SolverCommandTest, SolveInstantlyShowsTheSolutionAndWhetherItIsTheOnlyOne) {
  Run(form->InstantBtn);
  EXPECT_EQ(Rows(), kDefaultSolution);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].rfind("Solution found! (in ", 0), 0u) << dialogs->messages[0];
  EXPECT_NE(dialogs->messages[0].find(texts::kOnlySolution), std::string::npos);
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: ");

  BuildPuzzle({"   ", "   ", "   "}, "ABCDE");
  dialogs->messages.clear();
  Run(form->InstantBtn);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].find(texts::kNotOnlySolution), std::string::npos);
}

TEST_F(SolverCommandTest, ARunningCheckLocksThePuzzleAndStopsThroughItsButton) {
  BuildPuzzle(std::vector<std::string>(5, "     "), "ABCDEFGHIJKLMNOPQRST", true, true);
  // The job's thread waits until the test has clicked Stop, so the check is surely running.
  hold_.Hold(*form);
  Click(form->CheckBtn);
  ASSERT_TRUE(form->SearchRunning());
  EXPECT_EQ(form->CheckBtn->text().toStdString(), texts::kStopCaption);
  EXPECT_FALSE(form->RestartBtn->isEnabled());
  EXPECT_FALSE(form->StringGrid1->isEnabled());
  EXPECT_FALSE(form->InstantBtn->isEnabled());
  Click(form->CheckBtn);
  hold_.Release();
  ASSERT_TRUE(WaitForSearch(5000));
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{texts::kCheckStopped});
  EXPECT_TRUE(form->RestartBtn->isEnabled());
  EXPECT_EQ(form->CheckBtn->text().toStdString(), texts::kCheckCaption);
}

}  // namespace
}  // namespace spandle::testing

namespace spandle::testing {
namespace {

// The library that ships beside the program: each puzzle loads through the list without a
// message and checks as having exactly one solution.
TEST_F(SolverCommandTest, EveryShippedPuzzleLoadsAndHasExactlyOneSolution) {
  const QString shipped = QCoreApplication::applicationDirPath();
  if (!QFile::exists(QDir(shipped).filePath("Spandle.ini"))) GTEST_SKIP() << "no shipped library";
  form.reset();
  Open(shipped);
  ASSERT_GE(form->ListBox1->count(), 12);
  for (int row = 0; row < form->ListBox1->count(); ++row) {
    const std::string name = form->ListBox1->item(row)->text().toStdString();
    dialogs->messages.clear();
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form->ListBox1->visualItemRect(form->ListBox1->item(row)).center());
    EXPECT_EQ(form->PuzzleName(), name);
    EXPECT_TRUE(dialogs->messages.empty()) << name << ": " << dialogs->messages[0];
    Run(form->CheckBtn);
    ASSERT_EQ(dialogs->messages.size(), 1u) << name;
    EXPECT_TRUE(std::regex_match(
        dialogs->messages[0], std::regex(R"(The puzzle \(as given, not your letters\) has exactly )"
                                         R"(one solution\. Level [123] \([a-z ]+\)\.)")))
        << name << ": " << dialogs->messages[0];
  }
  // The game played here is not left beside the program for its next start.
  const std::string game = form->GameFile();
  form.reset();
  std::remove(game.c_str());
  std::remove((game + ".lock").c_str());
}

}  // namespace
}  // namespace spandle::testing
