// "New puzzle" in the window: the box offers the last choice with a fresh number, the
// generation runs as a long job with a Stop, and the puzzle made becomes the current one as a
// load would make it, named by its choice and number, and saved like any other.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

#include "generator/generator.h"
#include "job_hold.h"
#include "solvers/exact/exact_solver.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class NewPuzzleTest : public WindowTest {
 protected:
  // Answers the box with `settings`, clicks "New puzzle" and waits for the job to end.
  void Generate(const TGeneratorSettings& settings) {
    dialogs->newPuzzleAnswers.push_back(settings);
    Click(form->NewPuzzleBtn);
    ASSERT_TRUE(WaitForSearch(60000));
  }

  void HoldJobs() { hold_.Hold(*form); }
  void Release() { hold_.Release(); }

 private:
  TJobHold hold_;
};

TGeneratorSettings Settings(int cols, int rows, TRuleChoice rules, TLetterStyle style, bool surplus,
                            int level, std::uint64_t seed) {
  TGeneratorSettings settings;
  settings.cols = cols;
  settings.rows = rows;
  settings.rules = rules;
  settings.style = style;
  settings.surplusBlanks = surplus;
  settings.level = level;
  settings.seed = seed;
  return settings;
}

TEST_F(NewPuzzleTest, ThePuzzleMadeBecomesTheCurrentOneAtEachLevel) {
  const TGeneratorSettings cases[] = {
      Settings(4, 4, TRuleChoice::Consec, TLetterStyle::Distinct, false, 1, 11),
      Settings(5, 4, TRuleChoice::Both, TLetterStyle::Repeated, false, 2, 12),
      Settings(5, 5, TRuleChoice::Consec, TLetterStyle::Distinct, false, 3, 13),
      Settings(4, 4, TRuleChoice::Lines, TLetterStyle::Word, true, 1, 14),
  };
  for (const TGeneratorSettings& settings : cases) {
    const std::string name = SettingsName(settings);
    dialogs->messages.clear();
    Generate(settings);
    // The same choice made outside the window gives the same puzzle.
    TNoControl none;
    const TGeneratedPuzzle made = GeneratePuzzle(settings, none);
    ASSERT_EQ(made.kind, TGeneratedPuzzle::Made) << name << ": " << made.message;
    EXPECT_TRUE(dialogs->messages.empty()) << name << ": " << dialogs->messages[0];
    EXPECT_EQ(form->PuzzleName(), name);
    EXPECT_EQ(form->Label1->text().toStdString(), name);
    EXPECT_EQ(form->PuzzleBoard(), made.puzzle.grid) << name;
    EXPECT_EQ(Rows(), made.puzzle.grid.RowStrings()) << name;
    EXPECT_EQ(form->FillLetters(), made.puzzle.letters) << name;
    EXPECT_EQ(form->Edit1->text().toStdString(), made.puzzle.letters) << name;
    EXPECT_EQ(form->Rules().ConsecRule, made.puzzle.rules.ConsecRule) << name;
    EXPECT_EQ(form->Rules().DiagRule, made.puzzle.rules.DiagRule) << name;
    EXPECT_EQ(form->AdvancedLbl->isHidden(), !made.puzzle.rules.DiagRule) << name;
    // Its case text gives its level and code.
    EXPECT_FALSE(form->CaseTextMemo->isHidden());
    EXPECT_EQ(form->CaseTextMemo->toPlainText().toStdString(), GeneratedCaseText(made));
    EXPECT_EQ(form->Mode(), TMode::Play);
    EXPECT_FALSE(form->UndoBtn->isEnabled()) << name;
    EXPECT_EQ(form->NewPuzzleBtn->text().toStdString(), texts::kNewPuzzleCaption);
    EXPECT_TRUE(form->RestartBtn->isEnabled());
    // The one solution is the puzzle's.
    const TCountResult count =
        CountSolutions({form->PuzzleBoard(), form->FillLetters(), form->Rules()}, 2, none);
    EXPECT_EQ(count.solutions, 1) << name;
    EXPECT_EQ(count.first, made.solution) << name;
  }
}

TEST_F(NewPuzzleTest, TheBoxOffersTheLastChoiceWithAFreshNumberAndCancelChangesNothing) {
  Click(form->NewPuzzleBtn);  // Cancel
  ASSERT_EQ(dialogs->offeredPuzzles.size(), 1u);
  EXPECT_FALSE(form->SearchRunning());
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_EQ(form->PuzzleName(), kDefaultPuzzleName);

  const TGeneratorSettings chosen =
      Settings(3, 4, TRuleChoice::Both, TLetterStyle::Repeated, false, 2, 77);
  Generate(chosen);
  Click(form->NewPuzzleBtn);
  ASSERT_EQ(dialogs->offeredPuzzles.size(), 3u);
  const TGeneratorSettings& offered = dialogs->offeredPuzzles.back();
  TGeneratorSettings expected = chosen;
  expected.seed = offered.seed;
  EXPECT_EQ(SettingsName(offered), SettingsName(expected));
  EXPECT_GT(offered.seed, 0u);
}

TEST_F(NewPuzzleTest, APuzzleMadeFromBuildModeArrivesInPlayModeWholly) {
  EnterBuild(3, 3);
  Generate(Settings(4, 4, TRuleChoice::Consec, TLetterStyle::Distinct, false, 1, 5));
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_EQ(form->ModeGrp->ItemIndex(), 0);
  EXPECT_FALSE(form->BuildPanel->isVisible());
  EXPECT_TRUE(form->HintBtn->isEnabled());
  EXPECT_EQ(form->GridSize(), (TPoint{4, 4}));
}

TEST_F(NewPuzzleTest, ItsLevelAndCodeAreNotSavedWithAPuzzleBuiltSince) {
  Generate(Settings(4, 4, TRuleChoice::Consec, TLetterStyle::Distinct, false, 1, 5));
  const std::string text = form->CaseTextMemo->toPlainText().toStdString();
  ASSERT_EQ(text.rfind("Level 1", 0), 0u) << text;
  Click(form->SaveBtn);
  BuildPuzzle({"   ", " A ", "   "}, "ABCDEFGHI");
  dialogs->inputAnswers.push_back("Built");
  Click(form->SaveBtn);
  const std::string madeName = form->ListBox1->item(0)->text().toStdString();
  const TLoadResult generated = LoadPuzzle(form->LibraryPath(), madeName);
  const TLoadResult built = LoadPuzzle(form->LibraryPath(), "Built");
  ASSERT_TRUE(generated.ok && built.ok);
  EXPECT_EQ(generated.puzzle.text, text);  // its own, kept
  EXPECT_EQ(built.puzzle.text, "");
}

TEST_F(NewPuzzleTest, AGeneratedPuzzleIsSavedAndUndoneLikeAnyOther) {
  const TGeneratorSettings settings =
      Settings(4, 4, TRuleChoice::Consec, TLetterStyle::Distinct, false, 1, 5);
  Generate(settings);
  const auto made = Rows();
  Click(form->SaveBtn);  // under the offered name
  ASSERT_EQ(form->ListBox1->count(), 1);
  EXPECT_EQ(form->ListBox1->item(0)->text().toStdString(), SettingsName(settings));
  // Undo goes back no further than the new puzzle.
  const int blank = static_cast<int>(form->PuzzleBoard().RowStrings()[0].find(' '));
  ASSERT_GE(blank, 0);
  TypeAt(blank, 0, form->UnusedLetters()[0]);
  ASSERT_TRUE(form->UndoBtn->isEnabled());
  Click(form->UndoBtn);
  EXPECT_EQ(Rows(), made);
  EXPECT_FALSE(form->UndoBtn->isEnabled());
  // Loaded again from the list, it is the same puzzle.
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
  EXPECT_EQ(Rows(), made);
  EXPECT_EQ(form->PuzzleName(), SettingsName(settings));
}

TEST_F(NewPuzzleTest, AStoppedGenerationLeavesThePuzzleAsItWas) {
  // The job's thread waits until the test has clicked Stop, so the job is surely running.
  HoldJobs();
  TypeAt(1, 0, 'B');
  const auto before = Rows();
  dialogs->newPuzzleAnswers.push_back(
      Settings(5, 5, TRuleChoice::Both, TLetterStyle::Repeated, true, 3, 99));
  Click(form->NewPuzzleBtn);
  ASSERT_TRUE(form->SearchRunning());
  EXPECT_EQ(form->NewPuzzleBtn->text().toStdString(), texts::kStopCaption);
  for (QWidget* locked : std::initializer_list<QWidget*>{
           form->RestartBtn, form->StringGrid1, form->SaveBtn, form->ListBox1, form->CopyCodeBtn,
           form->EnterCodeBtn, form->UndoBtn, form->RedoBtn, form->InstantBtn})
    EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
  Click(form->NewPuzzleBtn);  // Stop
  Release();
  ASSERT_TRUE(WaitForSearch(10000));
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0];
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(form->PuzzleName(), kDefaultPuzzleName);
  EXPECT_EQ(form->NewPuzzleBtn->text().toStdString(), texts::kNewPuzzleCaption);
  EXPECT_TRUE(form->RestartBtn->isEnabled());
  EXPECT_TRUE(form->UndoBtn->isEnabled());        // the history is kept
  EXPECT_EQ(dialogs->offeredPuzzles.size(), 1u);  // Stop opened no box
}

// From the grid, Ctrl+Shift+N and Enter in the box make a puzzle and the keyboard carries on in
// the grid: while the job runs the focus waits on its Stop button (Space there stops it), and
// then it comes back to the grid, whose typing it was.
TEST_F(NewPuzzleTest, TheKeyboardComesBackToTheGridAfterAGenerationStartedThere) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const TGeneratorSettings settings =
      Settings(4, 4, TRuleChoice::Consec, TLetterStyle::Distinct, false, 1, 5);
  HoldJobs();
  for (const bool stop : {true, false}) {
    const char* what = stop ? "stopped" : "made";
    ClickCell(1, 0);
    ASSERT_TRUE(grid->hasFocus()) << what;
    dialogs->newPuzzleAnswers.push_back(settings);
    QTest::keySequence(grid, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    ASSERT_TRUE(form->SearchRunning()) << what;
    EXPECT_EQ(QApplication::focusWidget(), form->NewPuzzleBtn) << what;
    if (stop) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    Release();
    ASSERT_TRUE(WaitForSearch(20000)) << what;
    QCoreApplication::processEvents();
    EXPECT_EQ(form->PuzzleName(), stop ? kDefaultPuzzleName : SettingsName(settings)) << what;
    EXPECT_EQ(QApplication::focusWidget(), grid) << what;
    HoldJobs();
  }
  // Typing goes on in the grid of the new puzzle.
  const std::string unused = form->UnusedLetters();
  const auto rows = form->PuzzleBoard().RowStrings();
  const int row = static_cast<int>(
      std::find_if(rows.begin(), rows.end(),
                   [](const std::string& r) { return r.find(' ') != std::string::npos; }) -
      rows.begin());
  ASSERT_LT(row, static_cast<int>(rows.size()));
  grid->SetCurrent(static_cast<int>(rows[row].find(' ')), row);
  QTest::keyClicks(QApplication::focusWidget(), QString(QChar::fromLatin1(unused[0])));
  EXPECT_NE(form->UnusedLetters(), unused);
}

// A number that gives no puzzle passes on to the next ones, as spandle-solve --generate does:
// the puzzle made is named with the number that made it.
TEST_F(NewPuzzleTest, ANumberThatGivesNothingPassesOnToTheNext) {
  const TGeneratorSettings chosen =
      Settings(4, 3, TRuleChoice::Consec, TLetterStyle::Word, false, 3, 1);
  TNoControl none;
  ASSERT_EQ(GeneratePuzzle(chosen, none).kind, TGeneratedPuzzle::NotFound);
  Generate(chosen);
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0];
  TGeneratorSettings making = chosen;
  making.seed = 5;
  const TGeneratedPuzzle made = GeneratePuzzle(making, none);
  ASSERT_EQ(made.kind, TGeneratedPuzzle::Made);
  EXPECT_EQ(form->PuzzleName(), "4x3 consec word L3 #5");
  EXPECT_EQ(form->PuzzleBoard(), made.puzzle.grid);
  EXPECT_EQ(form->CaseTextMemo->toPlainText().toStdString(), GeneratedCaseText(made));
}

// A choice refused outright, and one for which no puzzle turns up within the numbers tried:
// each is named in a message, in the words of the box, and the puzzle shown stays as it was.
TEST_F(NewPuzzleTest, AChoiceTheGeneratorCannotMakeIsNamedAndChangesNothing) {
  const TGeneratorSettings cases[] = {
      // Letters that each come once never break the line rule: it would add nothing.
      Settings(4, 4, TRuleChoice::Lines, TLetterStyle::Distinct, false, 1, 3),
      Settings(4, 4, TRuleChoice::Both, TLetterStyle::Distinct, false, 1, 3),
      // No puzzle of this kind turns up from this number nor the next ones.
      Settings(3, 3, TRuleChoice::Consec, TLetterStyle::Repeated, false, 1, 1),
  };
  // Two numbers are as telling as fifty, and quick even under a sanitizer.
  constexpr int kSeeds = 2;
  form->SetNewPuzzleSeeds(kSeeds);
  for (const TGeneratorSettings& settings : cases) {
    const std::string name = SettingsName(settings);
    TNoControl none;
    const TGeneratedPuzzle made = GenerateFromSeeds(settings, kSeeds, none).puzzle;
    ASSERT_NE(made.kind, TGeneratedPuzzle::Made) << name;
    dialogs->messages.clear();
    TypeAt(1, 0, 'B');
    const auto before = Rows();
    Generate(settings);
    ASSERT_EQ(dialogs->messages, std::vector<std::string>{made.message}) << name;
    // What to change is said in the words of the box, which calls the seed the puzzle number.
    if (made.kind == TGeneratedPuzzle::NotFound) {
      EXPECT_NE(made.message.find("puzzle number"), std::string::npos) << made.message;
    }
    EXPECT_EQ(Rows(), before) << name;
    EXPECT_EQ(form->PuzzleName(), kDefaultPuzzleName) << name;
    EXPECT_TRUE(form->UndoBtn->isEnabled()) << name;  // the history is kept
    Click(form->RestartBtn);
  }
}

}  // namespace
}  // namespace spandle::testing
