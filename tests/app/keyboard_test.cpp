// The window from the keyboard and at its first showing: memos that let Tab through, the
// read-only help, blacking out a cell by key, the focus mark on a black cell, the start-up
// without activation, and the help link when no browser can be started.
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QShowEvent>

#include "puzzle/grid_keys.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

TEST_F(KeyboardTest, AtStartUpTheKeyboardIsInTheGridOnItsFirstBlankCell) {
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 0);
  // A letter typed at once goes in, with nothing clicked first.
  QTest::keyClicks(grid, "b");
  EXPECT_EQ(Rows()[0], ".BD.");
}

TEST_F(KeyboardTest, TabLeavesEveryMemoAndOnlyTheCaseTextTakesTyping) {
  form->CaseTextMemo->show();
  dialogs->confirmAnswers.push_back(true);
  Click(form->ModeGrp->Item(1));  // Build mode shows BuildMemo
  struct Case {
    QPlainTextEdit* memo;
    bool editable;
  };
  const Case cases[] = {{form->Memo1, false},
                        {form->PlayMemo, false},
                        {form->BuildMemo, false},
                        {form->CaseTextMemo, true}};
  for (const Case& c : cases) {
    const std::string name = c.memo->objectName().toStdString();
    const QString before = c.memo->toPlainText();
    c.memo->setFocus();
    ASSERT_TRUE(c.memo->hasFocus()) << name;
    c.memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(c.memo, "x");
    EXPECT_EQ(c.memo->toPlainText() != before, c.editable) << name;
    QTest::keyClick(c.memo, Qt::Key_Tab);
    EXPECT_FALSE(c.memo->hasFocus()) << name;
    EXPECT_FALSE(c.memo->toPlainText().contains(QChar('\t'))) << name;
    c.memo->setFocus();
    QTest::keyClick(c.memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(c.memo->hasFocus()) << name;
  }
  EXPECT_TRUE(form->Memo1->isReadOnly());
}

TEST_F(KeyboardTest, AltEnterInTheCaseTextShowsTheHintAndEnterStillBreaksTheLine) {
  form->CaseTextMemo->show();
  form->CaseTextMemo->setPlainText("Notes");
  form->CaseTextMemo->setFocus();
  form->CaseTextMemo->moveCursor(QTextCursor::End);
  QTest::keyClick(form->CaseTextMemo, Qt::Key_Return, Qt::AltModifier);
  // The hint of the puzzle: none before a puzzle that has one is loaded.
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{""});
  EXPECT_EQ(form->CaseTextMemo->toPlainText(), "Notes");
  QTest::keyClick(form->CaseTextMemo, Qt::Key_Return);
  EXPECT_EQ(form->CaseTextMemo->toPlainText(), "Notes\n");
  EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(KeyboardTest, TabFromTheHelpReachesTheGrid) {
  form->Memo1->setFocus();
  QTest::keyClick(form->Memo1, Qt::Key_Tab);
  EXPECT_TRUE(grid->hasFocus());
}

TEST_F(KeyboardTest, InsertBlacksOutACellAsADoubleClickDoes) {
  // Without surplus blanks Play mode refuses, as it refuses a double click.
  ClickCell(1, 0);
  QTest::keyClick(grid, Qt::Key_Insert);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{kUseBuildModeMessage});
  EXPECT_EQ(grid->Cell(1, 0), " ");
  // Fewer letters than blank cells: Insert toggles the cell between black and blank.
  BuildPuzzle({"   ", "   ", "   "}, "ACE");
  dialogs->messages.clear();
  ClickCell(2, 1);
  QTest::keyClick(grid, Qt::Key_Insert);
  EXPECT_EQ(grid->Cell(2, 1), ".");
  QTest::keyClick(grid, Qt::Key_Insert);
  EXPECT_EQ(grid->Cell(2, 1), " ");
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(KeyboardTest, TheFocusedBlackCellCarriesAMark) {
  ClickCell(0, 0);  // blacked out in the default puzzle
  ASSERT_TRUE(grid->hasFocus());
  const QRect cell = grid->CellRect(0, 0);
  auto colours = [&](const QImage& image) {
    int marked = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (QColor(image.pixel(x, y)) == QColor(166, 202, 240)) ++marked;
    return marked;
  };
  const QImage focused = grid->grab().toImage();
  EXPECT_GT(colours(focused), cell.width());  // a frame, not a stray pixel
  EXPECT_EQ(QColor(focused.pixel(cell.center())), QColor(Qt::black));
  // The black cell that is not focused is black all over.
  ClickCell(0, 1);
  EXPECT_EQ(colours(grid->grab().toImage()), 0);
}

TEST(WindowShowing, TheStartUpRunsWhenTheWindowIsShownWithoutActivationAndOnlyOnce) {
  QTemporaryDir dir;
  TForm1 form(std::make_unique<TScriptedDialogs>(), dir.path());
  // A show with no window manager to activate the window.
  QShowEvent shown;
  QApplication::sendEvent(&form, &shown);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.StringGrid1->Cell(2, 0) == "D"; }, 5000));
  // The player types a letter.
  form.StringGrid1->SetCurrent(1, 0);
  QTest::keyClicks(form.StringGrid1, QStringLiteral("B"));
  QEvent activated(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activated);
  QTest::qWait(20);
  EXPECT_EQ(form.StringGrid1->Cell(1, 0), "B");
}

TEST_F(WindowTest, WithoutABrowserTheHelpLinkSaysWhereThePageIs) {
  dialogs->urlOpens = false;
  QTest::mouseClick(form->StaticText1, Qt::LeftButton);
  ASSERT_EQ(dialogs->urls.size(), 1u);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  const std::string& message = dialogs->messages[0];
  EXPECT_EQ(message.rfind("No browser could be started to show the help page.", 0), 0u) << message;
  const QUrl url(QString::fromStdString(dialogs->urls[0]));
  const std::string where = url.isLocalFile() ? url.toLocalFile().toStdString() : dialogs->urls[0];
  EXPECT_NE(message.find(where), std::string::npos) << message;
  // A browser that starts says nothing more.
  dialogs->urlOpens = true;
  QTest::mouseClick(form->StaticText1, Qt::LeftButton);
  EXPECT_EQ(dialogs->messages.size(), 1u);
}

}  // namespace
}  // namespace spandle::testing
