// The window after start-up: the default puzzle in the grid, its labels and name, the controls
// shown and hidden, the empty library list, and the link line.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// The fixture's SetUp has already shown the window and called FormActivate, so the test body only
// reads the result.
TEST_F(WindowTest, StartUpShowsTheDefaultPuzzleAnalysed) {
  EXPECT_EQ(Rows(), kDefaultRows);
  // PuzzleBoard() is indexed column first, while Rows() is indexed row first: the D at [2][0] here
  // is kDefaultRows[0][2].
  EXPECT_EQ(form->PuzzleBoard()[2][0], 'D');
  EXPECT_EQ(form->PuzzleBoard()[0][0], '.');
  EXPECT_EQ(form->PuzzleBoard()[1][0], ' ');
  EXPECT_EQ(form->LetterLbl->text().toStdString(),
            "All fill letters: A, B, C, D, E, F, G, H, I, J");
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: A, B, C, E, F, H, J");
  EXPECT_EQ(form->NameLbl->text().toStdString(), "Current puzzle:\nDefault");
  EXPECT_EQ(form->Label1->text().toStdString(), "Default");
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_EQ(form->ModeGrp->ItemIndex(), 0);
  EXPECT_EQ(form->PrefillCount(), 3);
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_EQ(form->ListBox1->count(), 0);  // no library file yet
}

TEST_F(WindowTest, StartUpShowsAndHidesTheDesignedControls) {
  // isVisible() is true only when the window itself is shown too, so the positive checks below
  // rely on the fixture's call to show().
  EXPECT_FALSE(form->BuildPanel->isVisible());
  EXPECT_FALSE(form->CaseTextMemo->isVisible());
  // Seven blanks and seven spare letters leave no surplus cell, so this label has nothing to
  // announce.
  EXPECT_FALSE(form->ExtraBlacksLbl->isVisible());
  EXPECT_FALSE(form->AdvancedLbl->isVisible());
  EXPECT_TRUE(form->LetterLbl->isVisible());
  EXPECT_TRUE(form->Memo1->isVisible());
  // The consecutive-letters rule starts on, and its box says so.
  EXPECT_TRUE(form->ConsecCheckBox->isChecked());
  // The rule is read back as well as the box, because a ticked box alone would not prove that the
  // rule is in force.
  EXPECT_TRUE(form->Rules().ConsecRule);
  EXPECT_FALSE(form->AdvancedCheckBox->isChecked());
  EXPECT_FALSE(form->Rules().DiagRule);
  EXPECT_EQ(form->PermuteBtn->text().toStdString(), texts::kPermuteCaption);
  EXPECT_EQ(form->RecurseBtn->text().toStdString(), texts::kRecurseCaption);
  EXPECT_EQ(form->SaveBtn->text().toStdString(), "Save current  puzzle");
  EXPECT_EQ(form->windowTitle().toStdString(), "Spandle  Version 3.1");
  // findChild searches by object name through all nested widgets, so renaming an object fails here
  // even if the member keeps its name. EXPECT lets one run list every missing name.
  for (const char* name :
       {"PermuteBtn", "RecurseBtn",     "SaveBtn",          "ListBox1",    "NameLbl",
        "Label1",     "RestartBtn",     "CaseTextMemo",     "ModeGrp",     "PlayMemo",
        "LetterLbl",  "AvailLbl",       "ExtraBlacksLbl",   "AdvancedLbl", "StringGrid1",
        "BuildPanel", "BuildMemo",      "ColGrp",           "RowGrp",      "Label2",
        "Edit1",      "ConsecCheckBox", "AdvancedCheckBox", "BuldDoneBtn", "StaticText1",
        "Memo1",      "Panel1"})
    EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(WindowTest, GridCellsFollowTheControlSizeAndTheLargerCount) {
  // The size is taken before the grid changes, so the later checks also fail if the control itself
  // is resized by the switch to 5 by 3.
  const int width = grid->width();
  const int height = grid->height();
  EXPECT_EQ(grid->DefaultColWidth(), width / 4);
  EXPECT_EQ(grid->DefaultRowHeight(), height / 4);
  EnterBuild(5, 3);
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->DefaultColWidth(), width / 5);
  // Three rows are still divided by 5, the larger count, and the division drops the remainder: a
  // height of 402 would give 80.
  EXPECT_EQ(grid->DefaultRowHeight(), height / 5);
  // Rows() shows an empty cell text as '?', so this also proves that each new cell holds a space.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"     ", "     ", "     "}));
}

// The program's own texts, written out here letter for letter (double spaces and all), so that
// a slip in the window's table of texts shows.
TEST(WindowTexts, CaptionsMemosAndLabelsBeforeTheStartUp) {
  // A window of its own, never activated: the fixture would run the start-up, which replaces some
  // of these texts. The folder is declared first so that it outlives the form.
  QTemporaryDir dir;
  TForm1 form(std::make_unique<TScriptedDialogs>(), dir.path());
  auto text = [](const auto* widget) { return widget->text().toStdString(); };
  auto firstLine = [](const QPlainTextEdit* memo) {
    return memo->document()->firstBlock().text().toStdString();
  };
  EXPECT_EQ(form.windowTitle().toStdString(), "Spandle  Version 3.1");
  EXPECT_EQ(text(form.PermuteBtn), "Solve by trying all permutations");
  EXPECT_EQ(text(form.RecurseBtn), "Solve by recursive search");
  EXPECT_EQ(text(form.SaveBtn), "Save current  puzzle");
  EXPECT_EQ(text(form.Label3), "Click below to load a puzzle");
  EXPECT_EQ(text(form.RestartBtn), "Restart current puzzle");
  EXPECT_EQ(text(form.BuldDoneBtn), "Build complete");
  EXPECT_EQ(text(form.Label2), "Letters to use");
  EXPECT_EQ(text(form.Edit1), "ABCDEFGHIJ");
  EXPECT_EQ(text(form.ConsecCheckBox),
            "No cell may have consecutive alphabet letters in adjacent cells in any direction "
            "(up, down, or diagonal) ");
  EXPECT_EQ(text(form.AdvancedCheckBox),
            "Identical letters cannot occupy the same row, column, or diagonal");
  EXPECT_EQ(form.ModeGrp->title().toStdString(), "Mode");
  EXPECT_EQ(text(form.ModeGrp->Item(0)), "Play");
  EXPECT_EQ(text(form.ModeGrp->Item(1)), "Build");
  EXPECT_EQ(form.ColGrp->title().toStdString(), "Columns");
  EXPECT_EQ(form.RowGrp->title().toStdString(), "Rows");
  // Item i stands for size i + 3, from 3 to 5. EnterBuild in the fixture relies on the same offset
  // when it picks an item.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(text(form.ColGrp->Item(i)), std::to_string(i + 3));
    EXPECT_EQ(text(form.RowGrp->Item(i)), std::to_string(i + 3));
  }
  // The labels' texts until the start-up replaces them.
  EXPECT_EQ(text(form.NameLbl), "Current puzzle: ");
  EXPECT_EQ(text(form.Label1), "Default");
  EXPECT_EQ(text(form.LetterLbl), "All fill  letters:");
  EXPECT_EQ(text(form.AvailLbl), "Unused letters:");
  EXPECT_EQ(text(form.ExtraBlacksLbl),
            "This puzzle has fewer letters than cells to fill.  Extra blacked out cells may "
            "created by double clicks or by recursive search.");
  EXPECT_EQ(text(form.AdvancedLbl),
            "This puzzle has an additional condition that no two identical letters may occur in "
            "the same row, column, or diagonal");
  EXPECT_EQ(firstLine(form.PlayMemo), "Enter the  missing letters into the ");
  EXPECT_EQ(form.PlayMemo->document()->blockCount(), 6);
  EXPECT_EQ(firstLine(form.BuildMemo), "Click items below to define grid size and enter");
  // Blocks are numbered from zero, so 1 is the second line and 5 is the sixth of seven.
  EXPECT_EQ(form.BuildMemo->document()->findBlockByNumber(1).text().toStdString(),
            "all letters to use.  Enter pre-fiiled letter on the ");
  EXPECT_EQ(form.BuildMemo->document()->findBlockByNumber(5).text().toStdString(),
            "Clicked the  \"Build complete\" button to return to ");
  EXPECT_EQ(form.BuildMemo->document()->blockCount(), 7);
  EXPECT_EQ(firstLine(form.Memo1), "Spandle");
}

// The refusals and the question, each brought about as a player would.
TEST_F(WindowTest, RefusalAndQuestionTexts) {
  // Z is not among the fill letters A to J, so a blank cell refuses it.
  TypeAt(1, 0, 'Z');
  DoubleClickCell(1, 0);
  // The No comes from the empty confirmAnswers queue; a Yes would have to be queued before the
  // click.
  Click(form->ModeGrp->Item(1));  // answered No
  // Comparing the whole list fixes the order and the number of messages, so a repeated or
  // additional box fails too.
  EXPECT_EQ(dialogs->messages,
            (std::vector<std::string>{
                "Only space or usable letters in a non-prefilled locationare allowed here ",
                "Use \"Build\" mode to toggle blacked out cells"}));
  EXPECT_EQ(dialogs->questions, std::vector<std::string>{
                                    "Switch to Build mode will clear existing puzzle.  Continue?"});
  Click(form->SaveBtn);
  // The scripted box joins caption, prompt and offered text with "|". With no answer queued it
  // accepts the offered name.
  EXPECT_EQ(dialogs->prompts,
            std::vector<std::string>{"Saving a Puzzle|Enter a name for save|Default"});
}

TEST(WindowActivation, TheFirstActivationRunsTheStartUpOnce) {
  QTemporaryDir dir;
  auto scripted = std::make_unique<TScriptedDialogs>();
  TForm1 form(std::move(scripted), dir.path());
  // Column 2, row 0 is where the default puzzle has its D, so this one cell tells whether the
  // start-up has run.
  EXPECT_EQ(form.StringGrid1->Cell(2, 0), "");  // nothing before the activation
  form.show();
  form.activateWindow();
  // Activation arrives as an event from the window system, so the test processes events until the
  // D appears, for at most five seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.StringGrid1->Cell(2, 0) == "D"; }, 5000));
  // A later activation leaves the puzzle as the player has it.
  // The player types a letter.
  form.StringGrid1->SetCurrent(1, 0);
  QTest::keyClicks(form.StringGrid1, QStringLiteral("B"));
  // Called directly, so that the second activation does not depend on the window system. A
  // repeated start-up would put the default puzzle back and lose the B.
  form.FormActivate();
  EXPECT_EQ(form.StringGrid1->Cell(1, 0), "B");
}

TEST_F(WindowTest, LinkLineOpensTheHelpPage) {
  QTest::mouseClick(form->StaticText1, Qt::LeftButton);
  ASSERT_EQ(dialogs->urls.size(), 1u);
  // The address is fixed when the tests are built, so a given build checks only one of the two
  // outcomes below.
  const std::string configured = SPANDLE_HELP_URL;
  if (!configured.empty()) {
    EXPECT_EQ(dialogs->urls[0], configured);
    return;
  }
  // By default: the page that ships beside the program.
  EXPECT_NE(dialogs->urls[0].find("help/index.html"), std::string::npos) << dialogs->urls[0];
  // rfind with position 0 can match only at the very start, which makes this a test of the prefix.
  EXPECT_EQ(dialogs->urls[0].rfind("file://", 0), 0u) << dialogs->urls[0];
}

}  // namespace
}  // namespace spandle::testing
