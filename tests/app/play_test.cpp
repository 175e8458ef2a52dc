// Playing in the grid: typing the solution, a wrong last letter, moving and refusing letters,
// double clicks, and the painting of given, placed, focused and blacked-out cells.
#include <QImage>
#include <QPainter>

#include "puzzle/grid_keys.h"
#include "texts.h"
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
}

TEST_F(WindowTest, TheFocusedCellIsPaintedSkyBlueAndOthersOnTheBackground) {
  TypeAt(1, 0, 'B');
  // The window's own cell painting, called as the grid calls it after its default painting.
  QImage image(grid->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const bool focused : {true, false}) {
    for (const auto& [column, row] : {std::pair(1, 0), std::pair(2, 0), std::pair(1, 1)}) {
      const QRect rect = grid->CellRect(column, row);
      grid->OnDrawCell(painter, column, row, rect, focused);
      const QColor expected =
          focused ? QColor(166, 202, 240) : grid->palette().color(QPalette::Active, QPalette::Base);
      EXPECT_EQ(QColor(image.pixel(rect.topLeft() + QPoint(1, 1))), expected)
          << column << "," << row << (focused ? " focused" : "");
    }
  }
  painter.end();
  // And on the screen: the grid with the keyboard focus paints its current cell sky blue.
  form->activateWindow();
  grid->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([this] { return grid->hasFocus(); }, 5000));
  grid->SetCurrent(1, 1);
  const QImage shown = grid->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(grid->CellRect(1, 1).topLeft() + QPoint(1, 1))),
            QColor(166, 202, 240));
  EXPECT_NE(QColor(shown.pixel(grid->CellRect(1, 0).topLeft() + QPoint(1, 1))),
            QColor(166, 202, 240));
}

TEST_F(WindowTest, ALetterOnThePuzzlesOwnBlackCellIsRefused) {
  // The board of a player who has placed every letter but the A.
  for (const Placement& p : kSolution)
    if (p.letter != 'A') TypeAt(p.column, p.row, p.letter);
  ASSERT_TRUE(dialogs->messages.empty());
  TypeAt(3, 0, 'A');
  EXPECT_EQ(dialogs->messages,
            std::vector<std::string>{
                "Only space or usable letters in a non-prefilled locationare allowed here "});
  EXPECT_EQ(grid->Cell(3, 0), ".");
  EXPECT_EQ(form->UnusedLetters(), "A");
  // In its own place the A finishes the puzzle.
  dialogs->messages.clear();
  TypeAt(3, 1, 'A');
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{"You solved it!"});
}

TEST_F(WindowTest, ACellThePlayerBlackedOutTakesALetterAgain) {
  BuildPuzzle({"   ", "   ", "   "}, "ACEGI");
  DoubleClickCell(1, 1);
  ASSERT_EQ(grid->Cell(1, 1), ".");
  TypeAt(1, 1, 'A');
  EXPECT_EQ(grid->Cell(1, 1), "A");
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, TheLastLetterPlacedWhileBlankCellsRemainIsVerifiedAtOnce) {
  // Five letters for nine cells: the corners and the centre hold them apart.
  BuildPuzzle({"   ", "   ", "   "}, "ACEGI");
  TypeAt(0, 0, 'A');
  TypeAt(2, 0, 'C');
  TypeAt(0, 2, 'E');
  TypeAt(2, 2, 'G');
  EXPECT_TRUE(dialogs->messages.empty());
  TypeAt(1, 1, 'I');
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{"You solved it!"});
  // The cursor went on to a remaining blank cell, the next one in row order.
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(2, 1));
}

TEST_F(WindowTest, AMovedLetterIsItsFirstCopyInColumnOrder) {
  // Two copies of A, placed at (1,0) and (0,1): row order would find (1,0) first, column order
  // finds (0,1).
  BuildPuzzle({"   ", "   ", "   "}, "AACEG");
  TypeAt(1, 0, 'A');
  TypeAt(0, 1, 'A');
  TypeAt(2, 2, 'A');
  EXPECT_EQ(grid->Cell(0, 1), " ");
  EXPECT_EQ(grid->Cell(1, 0), "A");
  EXPECT_EQ(grid->Cell(2, 2), "A");
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, DeleteErasesTheCurrentCellAsASpaceDoes) {
  TypeAt(1, 0, 'B');
  ClickCell(1, 0);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(grid->Cell(1, 0), " ");
  EXPECT_EQ(form->UnusedLetters(), "ABCEFHJ");
  // A given letter too, as a space would.
  ClickCell(2, 0);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(grid->Cell(2, 0), " ");
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, LettersBeyondAsciiAreOneByteEachInTheGridAndTheLabels) {
  // e-acute and E-acute are one Latin-1 byte each; the small one is typed and upper-cased.
  BuildPuzzle({"   ", "...", "..."}, "\xC9\xC0Z");
  ClickCell(0, 0);
  QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QString(QChar(0xE9)), Qt::NoModifier);
  EXPECT_EQ(grid->Cell(0, 0), "\xC9");
  EXPECT_EQ(form->LetterLbl->text(), QString::fromUtf8("All fill letters: \u00C9, \u00C0, Z"));
  EXPECT_EQ(form->AvailLbl->text(), QString::fromUtf8("Available letters: \u00C0, Z"));
}

}  // namespace
}  // namespace spandle::testing
