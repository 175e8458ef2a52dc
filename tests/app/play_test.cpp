// Playing in the grid: typing the solution, a wrong last letter, moving and refusing letters,
// double clicks, and the painting of given, placed, focused and blacked-out cells.
#include <QImage>

#include "texts.h"
#include "puzzle/grid_keys.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// The default puzzle's blank cells, with the letter of its solution.
struct Placement {
  int column, row;
  char letter;
};
const Placement kSolution[] = {{0, 2, 'H'}, {1, 0, 'B'}, {1, 1, 'J'}, {1, 2, 'E'},
                               {2, 2, 'C'}, {3, 1, 'A'}, {3, 3, 'F'}};

TEST_F(WindowTest, TypingTheSolutionEndsWithYouSolvedIt) {
  for (const Placement& p : kSolution) TypeAt(p.column, p.row, static_cast<char>(p.letter + 32));
  EXPECT_EQ(Rows(), kDefaultSolution);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{kSolvedMessage});
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: ");
}

TEST_F(WindowTest, AWrongLastLetterNamesTheFirstConflict) {
  // F and J swapped: the J at (3,3) touches the I at (3,2).
  for (const Placement& p : kSolution) {
    const char letter = p.letter == 'J' ? 'F' : p.letter == 'F' ? 'J' : p.letter;
    TypeAt(p.column, p.row, letter);
  }
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0],
            "New letter F at column 2, row 2  conflicts with existing letter E at col 2, row 3");
}

TEST_F(WindowTest, TheCursorAdvancesToTheNextBlankCellInRowOrder) {
  TypeAt(1, 0, 'B');
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 1));
  QTest::keyClicks(grid, "j");
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(3, 1));
  EXPECT_EQ(Rows()[1], ".JG ");
}

TEST_F(WindowTest, ALetterAlreadyPlacedMovesToTheCurrentCell) {
  TypeAt(1, 0, 'A');
  TypeAt(3, 3, 'A');
  EXPECT_EQ(grid->Cell(1, 0), " ");
  EXPECT_EQ(grid->Cell(3, 3), "A");
  EXPECT_EQ(form->UnusedLetters(), "BCEFHJ");
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, UnusableKeysAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    int column, row;
    Qt::Key key;
    QString text;
  };
  const Case cases[] = {
      {"a letter not in the set", 1, 0, Qt::Key_Z, "Z"},
      {"a usable letter on a given cell", 2, 0, Qt::Key_A, "A"},
      {"Backspace", 1, 0, Qt::Key_Backspace, "\b"},
      {"a character of more than one byte", 1, 0, Qt::Key_unknown, QString(QChar(0x20AC))},
  };
  for (const Case& c : cases) {
    dialogs->messages.clear();
    ClickCell(c.column, c.row);
    QTest::sendKeyEvent(QTest::Click, grid, c.key, c.text, Qt::NoModifier);
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{kKeyRefusedMessage}) << c.what;
    EXPECT_EQ(Rows(), kDefaultRows) << c.what;
  }
}

TEST_F(WindowTest, AGivenLetterTypedOnAFreeCellIsIgnoredSilently) {
  TypeAt(1, 0, 'd');
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, ASpaceErasesAGivenLetterWhichThenTakesOnlySpaces) {
  TypeAt(2, 0, ' ');
  EXPECT_EQ(grid->Cell(2, 0), " ");
  TypeAt(2, 0, 'A');
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{kKeyRefusedMessage});
  Click(form->RestartBtn);
  EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(WindowTest, DoubleClickInPlayModeWithoutSurplusBlanksIsRefused) {
  DoubleClickCell(1, 0);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{kUseBuildModeMessage});
  EXPECT_EQ(grid->Cell(1, 0), " ");
}

TEST_F(WindowTest, CellsArePaintedByKind) {
  TypeAt(1, 0, 'B');  // a placed letter; the cursor moves on to (1, 1)
  const QImage image = grid->grab().toImage();
  auto colourAt = [&](int column, int row, int dx, int dy) {
    return QColor(image.pixel(grid->CellRect(column, row).topLeft() + QPoint(dx, dy)));
  };
  // A blacked-out cell is black all over; an unfocused letter cell has the grid's background.
  EXPECT_EQ(colourAt(0, 0, 10, 10), QColor(Qt::black));
  EXPECT_EQ(colourAt(1, 0, 1, 1), grid->palette().color(QPalette::Active, QPalette::Base));
  // The given D is drawn in red, the placed B in black.
  auto hasInk = [&](int column, int row, QColor ink) {
    const QRect rect = grid->CellRect(column, row);
    for (int x = rect.left(); x <= rect.right(); ++x)
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        if (QColor(image.pixel(x, y)) == ink) return true;
    return false;
  };
  EXPECT_TRUE(hasInk(2, 0, QColor(255, 0, 0)));
  EXPECT_FALSE(hasInk(1, 0, QColor(255, 0, 0)));
  EXPECT_TRUE(hasInk(1, 0, QColor(0, 0, 0)));
  // The focused cell holding a blank is sky blue.
  if (grid->hasFocus()) {
    EXPECT_EQ(colourAt(1, 1, 1, 1), QColor(166, 202, 240));
  }
}

}  // namespace
}  // namespace spandle::testing
