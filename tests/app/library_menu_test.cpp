// Renaming and deleting a listed puzzle through the window: the list's menu by right click,
// Menu key and Shift+F10, the Delete key, the questions asked first (Cancel and No change
// nothing), the name label following a rename of the current puzzle, and the board staying
// as it is when the current puzzle is deleted.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <functional>

#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// Each puzzle has its one black cell elsewhere (00, 11 or 22), so the board shows which one is
// loaded. Tests compare the library file with this text byte for byte, so the order of keys and
// the blank lines between sections count. The Hint line in Beta shows whether a rename carries the
// whole section along.
const QByteArray kThree =
    "[Alpha]\nCols=3\nRows=3\nOrigAvailable=ACE\nConsecrule=1\nBlack=00,\n\n"
    "[Beta]\nCols=3\nRows=3\nOrigAvailable=ACE\nConsecrule=1\nBlack=11,\nHint=Middle\n\n"
    "[Gamma]\nCols=3\nRows=3\nOrigAvailable=ACE\nConsecrule=1\nBlack=22,\n";

class ListMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    // The library has to be on disk, and closed so that its bytes are flushed, before the base
    // SetUp brings up the window.
    QFile file(QDir(dir.path()).filePath("Spandle.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kThree);
    file.close();
    WindowTest::SetUp();
    // Keys sent to the window reach the list only while the window is active and the list has its
    // focus.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  QByteArray Library() const {
    QFile file(QDir(dir.path()).filePath("Spandle.ini"));
    // A file that cannot be opened reads as empty, which fails a comparison with kThree.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int row = 0; row < form->ListBox1->count(); ++row)
      names.push_back(form->ListBox1->item(row)->text().toStdString());
    return names;
  }
  QPoint EntryInWindow(int row) const {
    QWidget* viewport = form->ListBox1->viewport();
    // visualItemRect is in the viewport's coordinates, while the clicks are sent to the window, so
    // the centre is mapped across. Rows count from 0: row 1 is Beta at first.
    return viewport->mapTo(form.get(),
                           form->ListBox1->visualItemRect(form->ListBox1->item(row)).center());
  }
  // A right click on entry `row`, through the window as the desktop delivers it.
  void RightClick(int row) {
    // Sent to the native window and not to the list widget, because Qt makes the context menu
    // event from a right click only on that path.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier, EntryInWindow(row));
  }
  void KeyOnList(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    form->ListBox1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form->windowHandle(), key, modifiers);
  }
  // Chooses `action` in the open menu with the mouse.
  void Choose(QAction* action) {
    // Opening the menu returns before a choice is made, so wait for it to show. The click then
    // runs the action and its dialogs, so a test queues its scripted answers before calling
    // Choose.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->ListMenu->isVisible(); }, 2000));
    QTest::mouseClick(form->ListMenu, Qt::LeftButton, Qt::NoModifier,
                      form->ListMenu->actionGeometry(action).center());
    EXPECT_FALSE(form->ListMenu->isVisible());
  }
};

// Each way of opening the menu acts on its entry and loads nothing.
TEST_F(ListMenuTest, TheMenuOpensOnItsEntryByMouseOrKeyboard) {
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"a right click", [this] { RightClick(1); }},
      {"the Menu key", [this] { KeyOnList(Qt::Key_Menu); }},
      {"Shift+F10", [this] { KeyOnList(Qt::Key_F10, Qt::ShiftModifier); }},
      {"a desktop's menu request from the keyboard",
       [this] {
         // Both points are empty, so the entry has to come from the list's current row, not from a
         // position.
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
         QApplication::sendEvent(form->ListBox1, &request);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->prompts.clear();
    // NoUpdate moves the current row without selecting it. A selection would load Beta and wipe
    // the board in progress.
    form->ListBox1->setCurrentRow(1, QItemSelectionModel::NoUpdate);  // for the keys
    TypeAt(1, 0, 'C');                                                // a board in progress
    c.open();
    // An empty answer stands for Cancel, so the prompt is recorded but nothing is renamed.
    dialogs->inputAnswers.push_back(std::nullopt);
    Choose(form->RenameAction);
    // A prompt is recorded as caption, text and offered name joined by bars. Beta as the offered
    // name shows that the menu acts on row 1.
    EXPECT_EQ(dialogs->prompts, std::vector<std::string>{std::string(texts::kRenameCaptionBox) +
                                                         "|" + texts::kRenamePrompt + "|Beta"});
    EXPECT_EQ(form->PuzzleName(), "Default");
    EXPECT_EQ(grid->Cell(1, 0), "C");
    EXPECT_TRUE(form->ListBox1->selectedItems().isEmpty());
    EXPECT_EQ(Library(), kThree);
  }
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(ListMenuTest, DeleteAsksNamingThePuzzleAndNoChangesNothing) {
  const std::string question = "Delete the puzzle \"Beta\" from the library?";
  RightClick(1);
  // With no confirm answer queued, the scripted dialogs answer No.
  Choose(form->DeleteAction);  // answered No
  EXPECT_EQ(dialogs->questions, std::vector<std::string>{question});
  EXPECT_EQ(Library(), kThree);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

  dialogs->confirmAnswers.push_back(true);
  RightClick(1);
  Choose(form->DeleteAction);
  EXPECT_EQ(dialogs->questions, (std::vector<std::string>{question, question}));
  // Both questions were asked with No as the default button, so Enter alone deletes nothing.
  EXPECT_EQ(dialogs->defaultNoQuestions, dialogs->questions);
  // Exactly the bytes from [Beta] up to [Gamma] go, its Hint line and the blank line after it
  // included.
  EXPECT_EQ(Library(),
            kThree.left(kThree.indexOf("[Beta]")) + kThree.mid(kThree.indexOf("[Gamma]")));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Gamma"}));
  // The entry that took its place is the current one, for the next key.
  EXPECT_EQ(form->ListBox1->currentRow(), 1);
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(ListMenuTest, TheDeleteKeyDeletesTheCurrentEntry) {
  form->ListBox1->setCurrentRow(2, QItemSelectionModel::NoUpdate);
  KeyOnList(Qt::Key_Delete);  // answered No
  EXPECT_EQ(dialogs->questions,
            std::vector<std::string>{"Delete the puzzle \"Gamma\" from the library?"});
  EXPECT_EQ(Library(), kThree);
  dialogs->confirmAnswers.push_back(true);
  KeyOnList(Qt::Key_Delete);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Beta"}));
  // Gamma was the last entry, so nothing moves up into row 2 and the current row falls back to 1,
  // Beta.
  EXPECT_EQ(form->ListBox1->currentRow(), 1);
  EXPECT_EQ(form->PuzzleName(), "Default");  // nothing was loaded
}

// The puzzle deleted stays on the board, under its name, with its board to restart to.
TEST_F(ListMenuTest, DeletingTheCurrentPuzzleLeavesItOnTheBoard) {
  // A left click selects the entry and so loads it, unlike the right click and the keys used
  // elsewhere.
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, EntryInWindow(1));
  ASSERT_EQ(form->PuzzleName(), "Beta");
  TypeAt(0, 0, 'A');
  const std::vector<std::string> rows = Rows();
  dialogs->confirmAnswers.push_back(true);
  KeyOnList(Qt::Key_Delete);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Gamma"}));
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(form->PuzzleName(), "Beta");
  EXPECT_EQ(form->Label1->text().toStdString(), "Beta");
  // Beta is gone from the file by now, yet Restart clears the typed A and brings back its starting
  // board, with the black cell in the middle.
  Click(form->RestartBtn);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"   ", " . ", "   "}));
}

TEST_F(ListMenuTest, RenameTakesTheNewNameOrRefusesIt) {
  struct Case {
    const char* what;
    std::optional<std::string> answer;  // nullopt: Cancel
    std::vector<std::string> messages;
    std::vector<std::string> listed;
  };
  const std::vector<std::string> unchanged = {"Alpha", "Beta", "Gamma"};
  // The cases share one window and run in order. Only the last one changes the library, so row 1
  // is still Beta when each case starts; a case added after it would start from Second. The
  // lower-case "gamma" is refused because names match whatever their letter case, and the message
  // quotes the stored spelling.
  const Case cases[] = {
      {"Cancel", std::nullopt, {}, unchanged},
      {"the name unchanged", "Beta", {}, unchanged},
      {"a name another puzzle has",
       "gamma",
       {"The puzzle \"Beta\" was not renamed: the library already has a puzzle named \"Gamma\"."},
       unchanged},
      {"a name no section can hold",
       "B]",
       {"The puzzle name \"B]\" cannot contain \"]\"."},
       unchanged},
      {"a new name", "Second", {}, {"Alpha", "Second", "Gamma"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->messages.clear();
    dialogs->inputAnswers.push_back(c.answer);
    RightClick(1);
    Choose(form->RenameAction);
    EXPECT_EQ(dialogs->messages, c.messages);
    EXPECT_EQ(Listed(), c.listed);
  }
  EXPECT_EQ(form->ListBox1->currentRow(), 1);
  // Only the heading changes: the section keeps its place and its other lines.
  QByteArray renamed = kThree;
  renamed.replace("[Beta]", "[Second]");
  EXPECT_EQ(Library(), renamed);
  EXPECT_EQ(form->PuzzleName(), "Default");  // another puzzle's name stays on the label
}

TEST_F(ListMenuTest, RenamingTheCurrentPuzzleRenamesItsLabel) {
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, EntryInWindow(1));
  ASSERT_EQ(form->PuzzleName(), "Beta");
  TypeAt(0, 0, 'A');
  const std::vector<std::string> rows = Rows();
  dialogs->inputAnswers.push_back(std::string("Middle"));
  RightClick(1);
  Choose(form->RenameAction);
  EXPECT_EQ(form->PuzzleName(), "Middle");
  EXPECT_EQ(form->Label1->text().toStdString(), "Middle");
  EXPECT_EQ(Rows(), rows);
  // A save now goes into the renamed section, asked about as a replacement.
  dialogs->confirmAnswers.push_back(true);
  // No name is queued for the name box, so the offered one, Middle, is taken.
  Click(form->SaveBtn);
  EXPECT_EQ(
      dialogs->questions,
      std::vector<std::string>{"The library already has a puzzle named \"Middle\".  Replace it?"});
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Middle", "Gamma"}));
}

TEST_F(ListMenuTest, AFileThatCannotBeWrittenSaysSoAndStays) {
  const QString path = QDir(dir.path()).filePath("Spandle.ini");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
  // Confirmations and typed names wait in separate queues, so both can be set before the two
  // commands run.
  dialogs->confirmAnswers.push_back(true);
  dialogs->inputAnswers.push_back(std::string("Second"));
  // Delete tries Alpha in row 0 and rename tries row 1. Row 1 is Beta only if Alpha is still
  // listed after the refused delete.
  form->ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  KeyOnList(Qt::Key_Delete);
  RightClick(1);
  Choose(form->RenameAction);
  const std::string file = "the library file \"" + form->LibraryPath() + "\" is read-only";
  // Stops the test here if a message is lacking, since the next checks index both.
  ASSERT_EQ(dialogs->messages.size(), 2u);
  EXPECT_EQ(dialogs->messages[0],
            "The puzzle \"Alpha\" was not deleted: " + file + "; it is unchanged.");
  EXPECT_EQ(dialogs->messages[1],
            "The puzzle \"Beta\" was not renamed: " + file + "; it is unchanged.");
  EXPECT_EQ(Library(), kThree);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

}  // namespace
}  // namespace spandle::testing
