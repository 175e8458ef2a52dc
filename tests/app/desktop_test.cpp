// The window on the desktop: the grid as assistive technology reads it, the keyboard
// shortcuts, the icon, the library file named in a tooltip, the installed user's library and
// where the help page is found.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "install_paths.h"
#include "library/library_location.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// Checks what the window shows the platform around it. The grid tests go through GridTable,
// CellName and CellNames, which ask QAccessible for the grid's table, so they read what a screen
// reader reads. Tests that send shortcuts or look at focus run on ActiveWindowTest, which first
// waits for the window to be active. Dialogs are scripted: a test queues an answer before the
// action that asks for it, then reads the recorded prompts, questions or messages. The
// installed-window and help-page tests use no fixture and work on temporary folders or the source
// tree.
QAccessibleTableInterface* GridTable(TStringGrid* grid) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(grid);
  return interface ? interface->tableInterface() : nullptr;
}

// The grid must have a table interface here. Only a missing cell is answered, with "(none)", so
// that a failed comparison shows readable text. The row comes first, as in cellAt, while TypeAt
// and ClickCell take the column first.
std::string CellName(TStringGrid* grid, int row, int column) {
  QAccessibleInterface* cell = GridTable(grid)->cellAt(row, column);
  return cell ? cell->text(QAccessible::Name).toStdString() : "(none)";
}

// The accessible names of the grid, row by row.
std::vector<std::vector<std::string>> CellNames(TStringGrid* grid) {
  QAccessibleTableInterface* table = GridTable(grid);
  // The sizes come from the table itself, so a wrong row or column count also shows up as a
  // difference in the compared vectors.
  std::vector<std::vector<std::string>> rows(table->rowCount());
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < table->columnCount(); ++c) rows[r].push_back(CellName(grid, r, c));
  return rows;
}

// Shortcuts and keyboard focus need the active window.
class ActiveWindowTest : public WindowTest {
 protected:
  // The base class comes first because it opens the window that is activated here. If the window
  // does not become active, the fatal assertion in SetUp keeps the test body from running, so no
  // shortcut is sent to an inactive window.
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // The keys go to the window, not to one control, so a shortcut is tested wherever the focus is.
  // Events still queued are handled before the caller checks the result.
  void Press(QKeySequence keys) {
    QTest::keySequence(form.get(), keys);
    QCoreApplication::processEvents();
  }
};

TEST_F(WindowTest, TheGridIsATableOfNamedCells) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(interface, nullptr);
  EXPECT_EQ(interface->role(), QAccessible::Table);
  QAccessibleTableInterface* table = interface->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 4);
  EXPECT_EQ(table->columnCount(), 4);
  // Four rows of four cells and nothing else: headers or other children would raise the count
  // above 16.
  EXPECT_EQ(interface->childCount(), 16);
  using Row = std::vector<std::string>;
  EXPECT_EQ(CellNames(grid), (std::vector<Row>{{"black", "blank", "D, given", "black"},
                                               {"black", "blank", "G, given", "blank"},
                                               {"blank", "blank", "blank", "I, given"},
                                               {"black", "black", "black", "blank"}}));
  // A placed letter is named without "given"; the cells follow the grid as it changes.
  TypeAt(1, 0, 'b');
  // This is the cell just typed in: column 1, row 0 for TypeAt is row 0, column 1 here.
  EXPECT_EQ(CellName(grid, 0, 1), "B");
  // Children are the cells row by row, each the same object however it is reached, each
  // knowing its place in the table.
  QAccessibleInterface* cell = table->cellAt(0, 2);
  ASSERT_NE(cell, nullptr);
  // A child's index is row * columns + column, here 0 * 4 + 2 = 2. The pointers are compared, so a
  // new object made for each request would fail.
  EXPECT_EQ(interface->child(2), cell);
  EXPECT_EQ(interface->indexOfChild(cell), 2);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->parent(), interface);
  ASSERT_NE(cell->tableCellInterface(), nullptr);
  EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 0);
  EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
  EXPECT_TRUE(cell->state().readOnly);  // a given letter
  // Rows run from 0 to 3, so row 4 is the first one outside and must give null, not a cell.
  EXPECT_EQ(table->cellAt(4, 0), nullptr);
}

TEST_F(ActiveWindowTest, TheGridTableFollowsTheCurrentCellAndTheGridSize) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(grid);
  ClickCell(3, 1);
  // focusChild below depends on the grid really having the keyboard focus, so the test stops here
  // if the click did not give it.
  ASSERT_TRUE(grid->hasFocus());
  QAccessibleInterface* current = interface->focusChild();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current, GridTable(grid)->cellAt(1, 3));
  EXPECT_TRUE(current->state().focused);
  // A cell's place on the screen is the cell's own.
  const QRect onScreen = current->rect();
  // rect and childAt both use screen coordinates, so the centre of the cell's rectangle must lead
  // back to the same cell.
  EXPECT_EQ(interface->childAt(onScreen.center().x(), onScreen.center().y()), current);

  // Five columns by three rows: the last cell is now row 2, column 4, and row 3 is outside. The
  // table is asked for again after the change, so the answers must follow the new size.
  EnterBuild(5, 3);
  EXPECT_EQ(GridTable(grid)->rowCount(), 3);
  EXPECT_EQ(GridTable(grid)->columnCount(), 5);
  EXPECT_EQ(CellName(grid, 2, 4), "blank");
  EXPECT_EQ(GridTable(grid)->cellAt(3, 0), nullptr);
  TypeAt(4, 2, '.');
  EXPECT_EQ(CellName(grid, 2, 4), "black");
}

TEST_F(ActiveWindowTest, StandardKeysRunTheCommandsOfTheButtons) {
  Press(QKeySequence(Qt::Key_F1));
  EXPECT_EQ(dialogs->urls.size(), 1u);

  // The answer has to be waiting before Ctrl+S, because the save asks for the name while the key
  // is being handled.
  dialogs->inputAnswers.push_back(std::string("Keyed"));
  Press(QKeySequence(Qt::CTRL | Qt::Key_S));
  ASSERT_EQ(dialogs->prompts.size(), 1u);
  EXPECT_EQ(dialogs->prompts[0], "Saving a Puzzle|Enter a name for save|Default");
  EXPECT_EQ(form->ListBox1->count(), 1);

  // A letter is put on the board before each of the two keys; otherwise the rows would already
  // equal the start and F5 would pass without doing anything.
  TypeAt(1, 0, 'B');
  Press(QKeySequence(Qt::CTRL | Qt::Key_R));
  EXPECT_EQ(Rows(), kDefaultRows);
  TypeAt(1, 0, 'B');
  Press(QKeySequence(Qt::Key_F5));
  EXPECT_EQ(Rows(), kDefaultRows);

  Press(QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_TRUE(form->ListBox1->hasFocus());

  // Ctrl+N asks before Build mode as the mode group does; Ctrl+Return finishes the build.
  dialogs->confirmAnswers.push_back(true);
  Press(QKeySequence(Qt::CTRL | Qt::Key_N));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(form->Mode(), TMode::Build);
  Press(QKeySequence(Qt::CTRL | Qt::Key_Return));
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_FALSE(form->BuildPanel->isVisible());
  // With the build panel hidden, Ctrl+Return does nothing.
  const size_t messages = dialogs->messages.size();
  Press(QKeySequence(Qt::CTRL | Qt::Key_Return));
  EXPECT_EQ(dialogs->messages.size(), messages);

  // Quitting comes last because it closes the window; the form object still exists and can be
  // asked whether it is visible.
  Press(QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_FALSE(form->isVisible());
}

TEST_F(ActiveWindowTest, EscapeStopsARunningSearchAndSaveWaitsForIt) {
  // Twenty letters for 25 blank cells. The search has to be still running when the keys below
  // arrive, which the assertion after the click on the button checks.
  BuildPuzzle(std::vector<std::string>(5, "     "), "AAAAAAAAAAAAAAAAAAAA", true, true);
  // The window is activated again after the build, since the shortcuts below need it active.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Click(form->RecurseBtn);
  ASSERT_TRUE(form->SearchRunning());
  Press(QKeySequence(Qt::CTRL | Qt::Key_S));  // the save button is locked during a search
  EXPECT_TRUE(dialogs->prompts.empty());
  Press(QKeySequence(Qt::Key_Escape));
  // Escape only has to end the search within five seconds, not at once. The button's caption must
  // then be back to the one that starts a search.
  ASSERT_TRUE(WaitForSearch(5000));
  EXPECT_EQ(form->RecurseBtn->text().toStdString(), texts::kRecurseCaption);
}

TEST_F(WindowTest, ScreenReadersHearTheListTheLettersBoxAndTheLinkByName) {
  // Names and roles are read through the accessibility interface, so the test sees what is
  // announced and not the widget's own properties.
  const auto accessible = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  };
  EXPECT_EQ(accessible(form->ListBox1)->text(QAccessible::Name), QStringLiteral("Puzzles"));
  EXPECT_EQ(accessible(form->Edit1)->text(QAccessible::Name), QStringLiteral("Letters to use"));
  QAccessibleInterface* link = accessible(form->StaticText1);
  EXPECT_EQ(link->role(), QAccessible::Link);
  EXPECT_TRUE(link->text(QAccessible::Name).contains("Spandle help"));
  EXPECT_TRUE(form->PlayMemo->isReadOnly());
}

TEST_F(WindowTest, TheWindowHasTheProgramsIconAndNamesItsLibrary) {
  EXPECT_FALSE(form->windowIcon().isNull());
  // An icon that merely exists is not enough: 48 by 48 must be among the sizes it offers.
  EXPECT_TRUE(form->windowIcon().availableSizes().contains(QSize(48, 48)));
  const QString path = QString::fromStdString(form->LibraryPath());
  EXPECT_TRUE(form->ListBox1->toolTip().contains(path)) << form->ListBox1->toolTip().toStdString();
  EXPECT_TRUE(form->Label3->toolTip().contains(path));
}

// Lays out an installed program under a temporary root: an empty bin folder, the shipped library
// in a data folder, and a user's folder that does not exist yet.
TEST(InstalledWindow, ListsTheShippedPuzzlesAndSavesIntoTheUsersOwnLibrary) {
  QTemporaryDir root;
  const QString bin = root.filePath("bin");
  const QString shipped = root.filePath("share/spandle");
  const QString user = root.filePath("home/spandle");
  QDir().mkpath(bin);
  QDir().mkpath(shipped);
  QFile::copy(QStringLiteral(SPANDLE_SOURCE_DIR "/data/Spandle.ini"), shipped + "/Spandle.ini");
  const TLibraryLocation location =
      LocateLibrary(bin.toStdString(), user.toStdString(), {shipped.toStdString()});
  ASSERT_TRUE(location.installed);

  // The form takes ownership of the dialogs, and the caller's pointer is only a view of them. It
  // is good as long as that form lives, and each call sets it anew.
  auto open = [&](TScriptedDialogs*& dialogs) {
    auto scripted = std::make_unique<TScriptedDialogs>();
    dialogs = scripted.get();
    auto form = std::make_unique<TForm1>(std::move(scripted), location, bin);
    form->show();
    form->FormActivate();
    return form;
  };
  TScriptedDialogs* dialogs = nullptr;
  auto form = open(dialogs);
  // The library in use is the user's file, not the shipped one, although the list shows the
  // shipped puzzles.
  EXPECT_EQ(form->LibraryPath(), (user + "/Spandle.ini").toStdString());
  EXPECT_TRUE(form->ListBox1->toolTip().startsWith("Your puzzles are kept in"));
  ASSERT_EQ(form->ListBox1->count(), 12);
  form->ListBox1->setCurrentRow(0);
  EXPECT_EQ(form->PuzzleName(), form->ListBox1->item(0)->text().toStdString());
  dialogs->inputAnswers.push_back(std::string("My own"));
  QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
  // front() is evaluated only when the check fails, that is when there is a message, so an empty
  // list is never read.
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
  // The first window is gone before the second opens, so the new puzzle can only come from the
  // file.
  form.reset();

  form = open(dialogs);
  // Twelve shipped puzzles and the saved one make 13, with the new one last, at index 12.
  ASSERT_EQ(form->ListBox1->count(), 13);
  EXPECT_EQ(form->ListBox1->item(12)->text().toStdString(), "My own");
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST(HelpPage, SaysWhereAnInstalledProgramKeepsPuzzlesAndHowToPlayByKeyboard) {
  QFile page(QStringLiteral(SPANDLE_SOURCE_DIR "/app/help/index.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  // Each phrase is checked on its own and printed on failure, so the missing one is named.
  for (const char* needed : {"~/.local/share/spandle/", "Portable", "arrow keys", "Insert", "Tab",
                             "Ctrl+O", "Escape", "maximised"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  // An installed program keeps its puzzles in the user's folder, so the page must not place them
  // beside the program.
  EXPECT_FALSE(text.contains("in Spandle.ini beside the program"));
}

TEST(HelpPage, IsFoundBesideTheProgramElseInTheInstalledDataFolder) {
  QTemporaryDir root;
  const QString bin = root.filePath("bin");
  QDir().mkpath(bin);
  const QString installed = root.filePath("share/spandle/help/index.html");
  QDir().mkpath(QFileInfo(installed).path());
  // Opening for writing creates an empty file, which is enough because only the page's location is
  // tested. Its folder has to be made first.
  QFile(installed).open(QIODevice::WriteOnly);
  // Both sides are made canonical, so the same file reached by a differently written path still
  // matches.
  EXPECT_EQ(QFileInfo(FindHelpPage(bin)).canonicalFilePath(),
            QFileInfo(installed).canonicalFilePath());
  const QString beside = bin + "/help/index.html";
  QDir().mkpath(bin + "/help");
  QFile(beside).open(QIODevice::WriteOnly);
  // Both pages exist now, so this shows that the one beside the program wins.
  EXPECT_EQ(FindHelpPage(bin), beside);
}

}  // namespace
}  // namespace spandle::testing
