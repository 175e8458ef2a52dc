// The two search buttons: solutions and messages on the default puzzle, the refusals of the
// permutation search, a search stopped through its button, the commands locked while a search
// runs, and closing the window during a search.
#include <QElapsedTimer>
#include <QLineEdit>

#include "solvers/search/searches.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// A 5 x 5 grid without blacked-out cells: 25 letters in 25 blanks keep the permutation search
// busy for ages, and twenty A's (no solution: at most five fit, one to a row) keep the recursive
// search trying one choice of cells to black out after another.
const std::vector<std::string> kOpen5x5(5, "     ");
const char* const kTwentyAs = "AAAAAAAAAAAAAAAAAAAA";

TEST_F(WindowTest, PermutationSearchSolvesTheDefaultPuzzle) {
  TypeAt(1, 0, 'A');  // the search starts from the puzzle, not from the player's letters
  Click(form->PermuteBtn);
  EXPECT_EQ(form->PermuteBtn->text().toStdString(), texts::kPermuteStop);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(Rows(), kDefaultSolution);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].rfind("Solution found! (in ", 0), 0u) << dialogs->messages[0];
  EXPECT_NE(dialogs->messages[0].find(" milliseconds"), std::string::npos);
  EXPECT_EQ(form->PermuteBtn->text().toStdString(), texts::kPermuteCaption);
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_EQ(form->PuzzleBoard(), TBoardrec::FromRows(kDefaultRows));
  Click(form->RestartBtn);
  EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(WindowTest, RecursiveSearchSolvesTheDefaultPuzzle) {
  Click(form->RecurseBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(Rows(), kDefaultSolution);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].rfind("Solution found! (in ", 0), 0u);
  EXPECT_EQ(dialogs->messages[0].back(), ')');
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: ");
  EXPECT_EQ(form->RecurseBtn->text().toStdString(), texts::kRecurseCaption);
  EXPECT_EQ(form->Mode(), TMode::Play);
}

TEST_F(WindowTest, RecursiveSearchFindsTheCellsToBlackOut) {
  BuildPuzzle({"   ", "   ", "   "}, "ACEGI");
  Click(form->RecurseBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"..E", ".AG", ".CI"}));
}

TEST_F(WindowTest, PermutationSearchRefusesWhatItDoesNotServe) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    const char* letters;
    bool diag;
    const char* message;
  };
  const Case cases[] = {
      {"surplus blanks", {"   ", "   ", "   "}, "ACEGI", false, kMoreSpacesMessage},
      {"the line rule", {"...", " ..", "  ."}, "ACE", true, kRecursiveOnlyMessage},
  };
  for (const Case& c : cases) {
    BuildPuzzle(c.rows, c.letters, true, c.diag);
    dialogs->messages.clear();
    Click(form->PermuteBtn);
    EXPECT_FALSE(form->SearchRunning()) << c.what;
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(form->PermuteBtn->text().toStdString(), texts::kPermuteCaption) << c.what;
    EXPECT_EQ(Rows(), c.rows) << c.what;
  }
}

TEST_F(WindowTest, APuzzleWhoseAnalysisFailsIsNotSearched) {
  BuildPuzzle({"Z  ", "...", "..."}, "ABC");
  const std::string analysis =
      "Prefiiled letter Z is not one of the first 3 letters, correct and retry";
  for (QPushButton* button : {form->PermuteBtn, form->RecurseBtn, form->InstantBtn}) {
    dialogs->messages.clear();
    Click(button);
    EXPECT_FALSE(form->SearchRunning());
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{analysis});
    EXPECT_EQ(form->Mode(), TMode::Play);
  }
}

TEST_F(WindowTest, APermutationSearchStopsThroughItsButtonAndLocksTheCommandsMeanwhile) {
  BuildPuzzle(kOpen5x5, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  Click(form->PermuteBtn);
  ASSERT_TRUE(form->SearchRunning());
  // The running total shows on the button, with the board reached in the grid.
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return form->PermuteBtn->text().startsWith("Stop "); }, 5000));
  for (QWidget* command : std::initializer_list<QWidget*>{
           form->ModeGrp, form->RestartBtn, form->SaveBtn, form->ListBox1, form->RecurseBtn,
           form->AdvancedCheckBox, form->ConsecCheckBox, form->StringGrid1, form->CheckBtn,
           form->InstantBtn, form->HintBtn})
    EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
  EXPECT_TRUE(form->PermuteBtn->isEnabled());
  QElapsedTimer clock;
  clock.start();
  Click(form->PermuteBtn);
  ASSERT_TRUE(WaitForSearch(5000));
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_EQ(dialogs->messages,
            std::vector<std::string>{"The search was stopped before it finished."});
  // The board and the labels agree: the puzzle as it was, every letter still to place.
  EXPECT_EQ(Rows(), kOpen5x5);
  EXPECT_EQ(form->AvailLbl->text().toStdString(),
            "Available letters: A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, "
            "W, X, Y");
  EXPECT_EQ(form->PermuteBtn->text().toStdString(), texts::kPermuteCaption);
  EXPECT_TRUE(form->RestartBtn->isEnabled());
  EXPECT_TRUE(form->StringGrid1->isEnabled());
  EXPECT_EQ(form->Mode(), TMode::Play);
}

TEST_F(WindowTest, ARecursiveSearchStopsThroughItsButton) {
  BuildPuzzle(kOpen5x5, kTwentyAs, true, true);
  Click(form->RecurseBtn);
  ASSERT_TRUE(form->SearchRunning());
  EXPECT_EQ(form->RecurseBtn->text().toStdString(), texts::kRecurseStop);
  QTest::qWait(200);
  ASSERT_TRUE(form->SearchRunning());
  Click(form->RecurseBtn);
  ASSERT_TRUE(WaitForSearch(5000));
  EXPECT_EQ(dialogs->messages,
            std::vector<std::string>{"The search was stopped before it finished."});
  EXPECT_EQ(Rows(), kOpen5x5);  // the puzzle as restarted
  EXPECT_EQ(form->RecurseBtn->text().toStdString(), texts::kRecurseCaption);
}

TEST_F(WindowTest, APermutationSearchWithoutSolutionShowsItsLastOrderingWithItsLetters) {
  // Eight letters around a given B: A and C touch it wherever they go.
  BuildPuzzle({"   ", " B ", "   "}, "ABCDEFGHI");
  Click(form->PermuteBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{"No solution found"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"IFD", "HBC", "GEA"}));
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: ");
}

TEST_F(WindowTest, ClosingTheWindowStopsARunningSearch) {
  BuildPuzzle(kOpen5x5, kTwentyAs, true, true);
  Click(form->RecurseBtn);
  ASSERT_TRUE(form->SearchRunning());
  QElapsedTimer clock;
  clock.start();
  form->close();
  EXPECT_FALSE(form->SearchRunning());
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
}  // namespace spandle::testing
