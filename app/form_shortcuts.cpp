// TForm1's keyboard shortcuts: the standard keys for the commands the window has buttons for.
//   F1            the help page (the link line)
//   Ctrl+S        "Save current  puzzle"
//   Ctrl+O        to the list of puzzles, to load one
//   Ctrl+N        Build mode, to make a new puzzle (asks first, as the mode group does)
//   Ctrl+Return   "Build complete", in Build mode
//   Ctrl+R, F5    "Restart current puzzle"
//   Escape        stops a running search, as its "Stop" button does
//   Ctrl+Shift+N  "New puzzle"
//   Ctrl+Z        "Undo", in Play mode
//   Ctrl+Shift+Z, Ctrl+Y  "Redo"
//   Ctrl+M        "Pencil marks": letters typed toggle marks, or go in again
//   Ctrl+Shift+M  "Fill marks"
//   Ctrl+E        "Edit puzzle": the current puzzle in Build mode, to be changed
//   Ctrl+H        the hint's letter at once, without its reason (Hint itself explains first)
//   Menu, Shift+F10  on the grid: the current cell's menu (its letters, Erase, Black out, marks)
//   Ctrl+P        "Print...": the current puzzle, with a preview first
//   Ctrl+Q        closes the window
// A shortcut does what its button does, and nothing while that button is disabled or hidden.
// The keys are fixed rather than taken from the desktop's theme, which may leave some unset.
#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include "U_Spandle3.h"
#include "radio_group.h"

namespace spandle {
namespace {

void Press(QAbstractButton* button) {
  if (button && button->isEnabled() && button->isVisible()) button->click();
}

}  // namespace

void TForm1::CreateShortcuts() {
  auto bind = [this](const QKeySequence& keys, auto action) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  bind(QKeySequence(Qt::Key_F1), [this] { StaticText1Click(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Press(SaveBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
    if (ListBox1->isEnabled()) ListBox1->setFocus(Qt::ShortcutFocusReason);
  });
  bind(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Press(ModeGrp->Item(1)); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { Press(BuldDoneBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Enter), [this] { Press(BuldDoneBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Press(RestartBtn); });
  bind(QKeySequence(Qt::Key_F5), [this] { Press(RestartBtn); });
  bind(QKeySequence(Qt::Key_Escape), [this] { Press(stopButton_); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { Press(NewPuzzleBtn); });
  // Bound while there is nothing to undo too, so that they never reach the grid as characters.
  bind(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Press(UndoBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Press(RedoBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Press(RedoBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { Press(MarkBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), [this] { Press(FillMarksBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Press(EditPuzzleBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_H), [this] {
    if (HintBtn->isEnabled() && HintBtn->isVisible()) HintLetterNow();
  });
  bind(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Press(PrintBtn); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

}  // namespace spandle
