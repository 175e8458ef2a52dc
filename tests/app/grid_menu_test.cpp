// The grid's menu: playing with the mouse alone. A right click on a cell (or the Menu key or
// Shift+F10 on the current cell) offers what the game allows there, and each choice does what
// the key or the double click does: the board, the undo step, the verification of the last
// letter, the pencil marks, Black out in Play and Build mode, and the game kept on disk.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <functional>

#include "library/file_access.h"
#include "puzzle/grid_keys.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class GridMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // A right click on the cell, through the window as the desktop delivers it.
  void RightClick(int column, int row) {
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      grid->mapTo(form.get(), CellCentre(column, row)));
  }
  bool MenuOpen() const { return form->GridMenu->isVisible(); }
  void CloseMenu() {
    form->GridMenu->close();
    ASSERT_FALSE(MenuOpen());
  }
  // The entries of the open menu, without the separators and the keys' ampersands.
  static std::vector<std::string> Entries(const QMenu* menu) {
    std::vector<std::string> entries;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator())
        entries.push_back(QString(action->text()).remove('&').toStdString());
    return entries;
  }
  QAction* Entry(const QMenu* menu, const std::string& text) const {
    for (QAction* action : menu->actions())
      if (QString(action->text()).remove('&').toStdString() == text) return action;
    return nullptr;
  }
  QMenu* MarksMenu() const {
    QAction* marks = Entry(form->GridMenu, texts::kMarkCaption);
    return marks ? marks->menu() : nullptr;
  }
  // Opens the menu on the cell and chooses `text` in it.
  void Choose(int column, int row, const std::string& text) {
    RightClick(column, row);
    ASSERT_TRUE(MenuOpen()) << column << "," << row;
    QAction* action = Entry(form->GridMenu, text);
    ASSERT_NE(action, nullptr) << text;
    action->trigger();
    form->GridMenu->close();
  }
};

const std::vector<std::string> kLetters = {"A", "B", "C", "E", "F", "H", "J"};

TEST_F(GridMenuTest, ARightClickMakesTheCellCurrentAndOffersWhatTheGameAllowsThere) {
  struct Case {
    TPoint cell;
    std::vector<std::string> entries;  // without the marks' submenu, looked at below
    bool marks;
  };
  std::vector<std::string> blank = kLetters;
  blank.push_back(texts::kMarkCaption);
  const Case cases[] = {
      {{1, 0}, blank, true},                 // a free cell: the letters still to use, the marks
      {{2, 0}, {texts::kEraseMenu}, false},  // a given letter: a space erases it too
  };
  for (const Case& c : cases) {
    RightClick(c.cell.X, c.cell.Y);
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ((TPoint{grid->Col(), grid->Row()}), c.cell);
    EXPECT_EQ(Entries(form->GridMenu), c.entries);
    EXPECT_EQ(MarksMenu() != nullptr, c.marks);
    CloseMenu();
  }
  // The puzzle's own blacked-out cell offers nothing: no menu opens.
  RightClick(0, 0);
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(GridMenuTest, TheMenuKeyAndShiftF10OpenTheMenuOfTheCurrentCell) {
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"the Menu key", [this] { QTest::keyClick(grid, Qt::Key_Menu); }},
      {"Shift+F10", [this] { QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier); }},
      {"a desktop's menu request from the keyboard",
       [this] {
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
         QApplication::sendEvent(grid, &request);
       }},
  };
  for (const Case& c : cases) {
    ClickCell(3, 1);
    c.open();
    ASSERT_TRUE(MenuOpen()) << c.what;
    EXPECT_EQ(Entries(form->GridMenu).front(), "A") << c.what;
    CloseMenu();
  }
}

TEST_F(GridMenuTest, ALetterChosenGoesInAsTypedWithItsStepAndTheCursorMoves) {
  Choose(1, 0, "B");
  EXPECT_EQ(Rows()[0], ".BD.");
  EXPECT_EQ(form->UnusedLetters(), "ACEFHJ");
  EXPECT_EQ((TPoint{grid->Col(), grid->Row()}), (TPoint{1, 1}));  // the next blank cell
  EXPECT_EQ(form->Game().UndoStep(), TBoardStep::Typed);
  EXPECT_TRUE(form->UndoBtn->isEnabled());
  // Chosen again elsewhere it moves, as typing it does; Erase takes it away.
  Choose(3, 1, "B");
  EXPECT_EQ(Rows()[0], ". D.");
  EXPECT_EQ(Rows()[1], ". GB");
  Choose(3, 1, texts::kEraseMenu);
  EXPECT_EQ(Rows()[1], ". G ");
  EXPECT_EQ(form->Game().UndoStep(), TBoardStep::Erased);
  Click(form->UndoBtn);
  EXPECT_EQ(Rows()[1], ". GB");
  // The game kept on disk follows.
  form->SaveGameNow();
  EXPECT_NE(ReadWholeFile(form->GameFile()).text.find("|.BD."), std::string::npos);
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(GridMenuTest, TheLastLetterChosenVerifiesTheBoard) {
  // The solution with E and F swapped: the last letter's verification names the conflict.
  const std::string letters = "BJAHFCE";
  const TPoint cells[] = {{1, 0}, {1, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 3}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(dialogs->messages.empty());
    Choose(cells[i].X, cells[i].Y, std::string(1, letters[static_cast<size_t>(i)]));
  }
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].find("conflicts with existing letter"), std::string::npos);
  // E moved to its place leaves F to place, which solves the puzzle.
  Choose(1, 2, "E");
  EXPECT_EQ(dialogs->messages.size(), 1u);
  Choose(3, 3, "F");
  EXPECT_EQ(Rows(), kDefaultSolution);
  EXPECT_EQ(dialogs->messages.back(), kSolvedMessage);
  EXPECT_TRUE(form->Game().Solved());
}

TEST_F(GridMenuTest, MarksAreTickedEntriesThatToggleAsStepsAndLettersStillGoInInMarkMode) {
  RightClick(1, 0);
  ASSERT_NE(MarksMenu(), nullptr);
  QAction* markC = Entry(MarksMenu(), std::string(texts::kMarkMenu) + "C");
  ASSERT_NE(markC, nullptr);
  EXPECT_FALSE(markC->isChecked());
  markC->trigger();
  CloseMenu();
  EXPECT_EQ(form->Game().MarksAt({1, 0}), "C");
  EXPECT_EQ(form->Game().UndoStep(), TBoardStep::Marked);
  RightClick(1, 0);
  EXPECT_TRUE(Entry(MarksMenu(), std::string(texts::kMarkMenu) + "C")->isChecked());
  // Every letter of the puzzle can be marked, given ones included, as typing a mark allows.
  EXPECT_EQ(MarksMenu()->actions().size(), 10);
  CloseMenu();
  // In mark mode the menu's letters still go on the board.
  Click(form->MarkBtn);
  ASSERT_TRUE(form->Game().MarkMode());
  Choose(1, 0, "J");
  EXPECT_EQ(Rows()[0], ".JD.");
  EXPECT_EQ(form->Game().MarksAt({1, 0}), "");
}

TEST_F(GridMenuTest, BlackOutIsOfferedWhereTheDoubleClickWouldBlackOut) {
  // Nine letters for ten blank cells: Play mode lets the player black one out.
  BuildPuzzle({"    ", "    ", "    ", "... "}, "ABCDEFGHI");
  ASSERT_TRUE(form->ExtraBlacksLbl->isVisible());
  Choose(1, 0, texts::kBlackOutMenu);
  EXPECT_EQ(Rows()[0], " .  ");
  EXPECT_EQ(form->Game().UndoStep(), TBoardStep::Blacked);
  // A cell the player blacked out takes a letter again, or is erased or made blank.
  RightClick(1, 0);
  EXPECT_EQ(Entries(form->GridMenu),
            (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                      texts::kEraseMenu, texts::kMakeBlankMenu}));
  CloseMenu();
  Choose(1, 0, texts::kMakeBlankMenu);
  EXPECT_EQ(Rows()[0], "    ");
  // Build mode offers nothing but Black out.
  EnterBuild(3, 3);
  RightClick(2, 1);
  EXPECT_EQ(Entries(form->GridMenu), std::vector<std::string>{texts::kBlackOutMenu});
  CloseMenu();
  Choose(2, 1, texts::kBlackOutMenu);
  EXPECT_EQ(Rows()[1], "  .");
  EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
}  // namespace spandle::testing
