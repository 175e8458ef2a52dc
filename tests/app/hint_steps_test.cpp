// Hint in two presses: the first frames the step's cells on the board and gives its reason
// beside it without placing anything; the second places the letter; a change of the board in
// between drops the step.
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "string_grid.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class HintStepsTest : public WindowTest {
 protected:
  void PressHint() {
    Click(form->HintBtn);
    ASSERT_TRUE(WaitForSearch());
  }
  std::string Reason() const { return form->HintLbl->text().toStdString(); }
  // The colour of a cell's frame: a pixel just inside its top left corner.
  QColor FrameAt(int column, int row) const {
    const QImage image = grid->grab().toImage();
    const QRect cell = grid->CellRect(column, row);
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(cell.left() + 2, cell.top() + 2) * ratio);
  }
};

TEST_F(HintStepsTest, FirstPressExplainsSecondPlaces) {
  PressHint();
  EXPECT_EQ(Rows(), kDefaultRows);  // nothing placed yet
  EXPECT_TRUE(dialogs->messages.empty());
  const std::string reason = Reason();
  ASSERT_FALSE(reason.empty());
  EXPECT_NE(reason.find(texts::kHintAgain), std::string::npos) << reason;
  // The default puzzle's first step: a letter with one cell left, or a cell with one letter.
  EXPECT_TRUE(reason.rfind("The cell at column ", 0) == 0 || reason.rfind("Only one cell", 0) == 0)
      << reason;

  // The cell to fill is framed in green on the board.
  int framed = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (kDefaultRows[r][c] == ' ' && FrameAt(c, r) == QColor(20, 160, 60)) ++framed;
  EXPECT_EQ(framed, 1);

  PressHint();
  int placed = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (Rows()[r][c] != kDefaultRows[r][c]) {
        ++placed;
        EXPECT_EQ(Rows()[r][c], kDefaultSolution[r][c]);
        EXPECT_NE(FrameAt(c, r), QColor(20, 160, 60));  // the frame went with the step
      }
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(Reason(), "");
}

TEST_F(HintStepsTest, ATypedLetterDropsTheStep) {
  PressHint();
  ASSERT_FALSE(Reason().empty());
  TypeAt(0, 2, 'H');
  EXPECT_EQ(Reason(), "");
  // The next press explains again, from the board as it now is.
  const auto before = Rows();
  PressHint();
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(Reason().empty());
}

TEST_F(HintStepsTest, AWrongLetterIsNamedFirst) {
  TypeAt(1, 0, 'A');  // the solution has B there
  PressHint();
  EXPECT_EQ(Reason().rfind("The A at column 2, row 1 cannot be right: ", 0), 0u) << Reason();
  EXPECT_EQ(FrameAt(1, 0), QColor(220, 30, 30));
  // A second press places nothing over it.
  const auto before = Rows();
  PressHint();
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
}  // namespace spandle::testing
