// The window after start-up: the default puzzle in the grid, its labels and name, the controls
// shown and hidden, the empty library list, and the link line.
#include <QPlainTextEdit>

#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

TEST_F(WindowTest, StartUpShowsTheDefaultPuzzleAnalysed) {
  EXPECT_EQ(Rows(), kDefaultRows);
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
  EXPECT_FALSE(form->BuildPanel->isVisible());
  EXPECT_FALSE(form->CaseTextMemo->isVisible());
  EXPECT_FALSE(form->ExtraBlacksLbl->isVisible());
  EXPECT_FALSE(form->AdvancedLbl->isVisible());
  EXPECT_TRUE(form->LetterLbl->isVisible());
  EXPECT_TRUE(form->Memo1->isVisible());
  // The consecutive-letters rule starts on, and its box says so.
  EXPECT_TRUE(form->ConsecCheckBox->isChecked());
  EXPECT_TRUE(form->Rules().ConsecRule);
  EXPECT_FALSE(form->AdvancedCheckBox->isChecked());
  EXPECT_FALSE(form->Rules().DiagRule);
  EXPECT_EQ(form->PermuteBtn->text().toStdString(), texts::kPermuteCaption);
  EXPECT_EQ(form->RecurseBtn->text().toStdString(), texts::kRecurseCaption);
  EXPECT_EQ(form->SaveBtn->text().toStdString(), "Save current  puzzle");
  EXPECT_EQ(form->windowTitle().toStdString(), "Spandle  Version 3.1");
  for (const char* name : {"PermuteBtn", "RecurseBtn", "SaveBtn", "ListBox1", "NameLbl", "Label1",
                           "RestartBtn", "CaseTextMemo", "ModeGrp", "PlayMemo", "LetterLbl",
                           "AvailLbl", "ExtraBlacksLbl", "AdvancedLbl", "StringGrid1", "BuildPanel",
                           "BuildMemo", "ColGrp", "RowGrp", "Label2", "Edit1", "ConsecCheckBox",
                           "AdvancedCheckBox", "BuldDoneBtn", "StaticText1", "Memo1", "Panel1"})
    EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(WindowTest, GridCellsFollowTheControlSizeAndTheLargerCount) {
  const int width = grid->width();
  const int height = grid->height();
  EXPECT_EQ(grid->DefaultColWidth(), width / 4);
  EXPECT_EQ(grid->DefaultRowHeight(), height / 4);
  EnterBuild(5, 3);
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->DefaultColWidth(), width / 5);
  EXPECT_EQ(grid->DefaultRowHeight(), height / 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"     ", "     ", "     "}));
}

TEST(WindowActivation, TheFirstActivationRunsTheStartUpOnce) {
  QTemporaryDir dir;
  auto scripted = std::make_unique<TScriptedDialogs>();
  TForm1 form(std::move(scripted), dir.path());
  EXPECT_EQ(form.StringGrid1->Cell(2, 0), "");  // nothing before the activation
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.StringGrid1->Cell(2, 0) == "D"; }, 5000));
  // A later activation leaves the puzzle as the player has it.
  form.StringGrid1->SetCell(1, 0, "B");
  form.FormActivate();
  EXPECT_EQ(form.StringGrid1->Cell(1, 0), "B");
}

TEST_F(WindowTest, LinkLineOpensTheHelpPage) {
  QTest::mouseClick(form->StaticText1, Qt::LeftButton);
  ASSERT_EQ(dialogs->urls.size(), 1u);
  const std::string configured = SPANDLE_HELP_URL;
  if (!configured.empty()) {
    EXPECT_EQ(dialogs->urls[0], configured);
    return;
  }
  // By default: the page that ships beside the program.
  EXPECT_NE(dialogs->urls[0].find("help/index.html"), std::string::npos) << dialogs->urls[0];
  EXPECT_EQ(dialogs->urls[0].rfind("file://", 0), 0u) << dialogs->urls[0];
}

}  // namespace
}  // namespace spandle::testing
