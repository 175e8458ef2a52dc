// What the window shows around its long jobs: the Steps label after a search, a Hint and a
// load, and the case text, which takes no typing while a job runs.
#include <QListWidget>
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace spandle::testing {
namespace {

TEST_F(WindowTest, TheStepsOfASearchGoWhenAnotherPuzzleLoadsAndAHintShowsNone) {
  dialogs->inputAnswers.push_back(std::string("Kept"));
  Click(form->SaveBtn);
  ASSERT_EQ(form->ListBox1->count(), 1);
  Click(form->RecurseBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_TRUE(form->StepsLbl->text().startsWith("Steps: ")) << form->StepsLbl->text().toStdString();
  EXPECT_NE(form->StepsLbl->text(), "Steps: 0");
  form->ListBox1->setCurrentRow(0);
  ASSERT_EQ(form->PuzzleName(), "Kept");
  EXPECT_EQ(form->StepsLbl->text(), "");

  // A hint counts no steps: the label stays empty, not "Steps: 0".
  Click(form->RecurseBtn);
  ASSERT_TRUE(WaitForSearch());
  Click(form->RestartBtn);
  Click(form->HintBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(form->StepsLbl->text(), "");
}

TEST_F(WindowTest, TheCaseTextTakesNoTypingWhileASearchRuns) {
  BuildPuzzle(std::vector<std::string>(5, "     "), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  form->CaseTextMemo->setPlainText("Notes");
  form->CaseTextMemo->show();
  Click(form->PermuteBtn);
  ASSERT_TRUE(form->SearchRunning());
  form->CaseTextMemo->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->CaseTextMemo, "x");
  EXPECT_EQ(form->CaseTextMemo->toPlainText(), "Notes");
  Click(form->PermuteBtn);
  ASSERT_TRUE(WaitForSearch(5000));
  form->CaseTextMemo->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->CaseTextMemo, "x");
  EXPECT_EQ(form->CaseTextMemo->toPlainText(), "Notesx");
}

}  // namespace
}  // namespace spandle::testing
