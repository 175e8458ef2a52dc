// Hint with pencil marks: where a deduction rules out marks on the board, the first press says
// which and why, and the second takes them away as one step that Undo brings back.
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "string_grid.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

TEST_F(WindowTest, HintTakesAwayTheMarksItRulesOut) {
  BuildPuzzle({" .B", "G.F", "  A"}, "ABCDEFG");
  ASSERT_TRUE(QTest::qWaitFor([this] { return !form->RatingRunning(); }, 20000));
  Click(form->MarkBtn);
  TypeAt(1, 2, 'C');
  QTest::keyClicks(grid, "D");
  TypeAt(0, 2, 'E');
  ASSERT_EQ(form->Game().MarksAt({1, 2}), "CD");

  Click(form->HintBtn);
  ASSERT_TRUE(WaitForSearch());
  const std::string reason = form->HintLbl->text().toStdString();
  EXPECT_EQ(reason,
            std::string("Whatever the cell at column 1, row 3 holds (C, D or E), it rules out D at "
                        "column 2, row 3. So: take away the mark D at column 2, row 3.") +
                texts::kHintMarkAgain);
  // The cell that loses the mark is framed in green.
  const QImage image = grid->grab().toImage();
  const QRect cell = grid->CellRect(1, 2);
  EXPECT_EQ(image.pixelColor(QPoint(cell.left() + 2, cell.top() + 2) * image.devicePixelRatio()),
            QColor(20, 160, 60));

  Click(form->HintBtn);
  EXPECT_EQ(form->Game().MarksAt({1, 2}), "C");
  EXPECT_EQ(form->Game().MarksAt({0, 2}), "E");
  EXPECT_EQ(Rows(), (std::vector<std::string>{" .B", "G.F", "  A"}));
  EXPECT_EQ(form->HintLbl->text().toStdString(), "");
  EXPECT_TRUE(dialogs->messages.empty());

  // The next hint goes on to the letter; Undo brings the mark back in one step.
  Click(form->HintBtn);
  ASSERT_TRUE(WaitForSearch());
  const std::string next = form->HintLbl->text().toStdString();
  EXPECT_NE(next.find("So: The cell at column 2, row 3 can only hold C"), std::string::npos)
      << next;
  Click(form->UndoBtn);
  EXPECT_EQ(form->Game().MarksAt({1, 2}), "CD");
}

}  // namespace
}  // namespace spandle::testing
