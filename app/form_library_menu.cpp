// TForm1's puzzle list menu: renaming and deleting a puzzle of the library. A right click on
// an entry, or the Menu key or Shift+F10 on the current entry, opens the menu; the Delete key
// deletes the current entry. Each asks first; neither loads the puzzle.
#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include "U_Spandle3.h"
#include "library/library_file.h"
#include "library/name_match.h"
#include "texts.h"

namespace spandle {
namespace {

std::string ListedName(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  return item ? item->data(kNameBytesRole).toByteArray().toStdString() : std::string();
}

}  // namespace

void TForm1::CreateListMenu() {
  ListMenu = new QMenu(ListBox1);
  ListMenu->setObjectName("ListMenu");
  RenameAction = ListMenu->addAction(texts::kRenameMenu);
  DeleteAction = ListMenu->addAction(texts::kDeleteMenu);
  connect(RenameAction, &QAction::triggered, this, [this] { RenameListedPuzzle(listMenuRow_); });
  connect(DeleteAction, &QAction::triggered, this, [this] { DeleteListedPuzzle(listMenuRow_); });
  ListBox1->viewport()->installEventFilter(this);
}

bool TForm1::ListMenuEvent(QObject* watched, QEvent* event) {
  if (!ListBox1 || (watched != ListBox1 && watched != ListBox1->viewport())) return false;
  switch (event->type()) {
    case QEvent::ContextMenu: {
      const auto* request = static_cast<QContextMenuEvent*>(event);
      if (request->reason() == QContextMenuEvent::Keyboard) {
        OpenListMenu(ListBox1->currentRow(), {});
      } else if (watched == ListBox1->viewport()) {
        OpenListMenu(ListBox1->row(ListBox1->itemAt(request->pos())), request->globalPos());
      }
      return true;
    }
    // A right click opens the menu without choosing the entry, which would load it.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return watched == ListBox1->viewport() &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    case QEvent::KeyPress: {
      const auto* press = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers modifiers = press->modifiers() & ~Qt::KeypadModifier;
      if (watched != ListBox1) return false;
      if (press->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        DeleteListedPuzzle(ListBox1->currentRow());
        return true;
      }
      // Some desktops turn the Menu key into a menu request as well; whichever comes first
      // opens the menu, which then takes the other.
      if ((press->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
          (press->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)) {
        OpenListMenu(ListBox1->currentRow(), {});
        return true;
      }
      return false;
    }
    default: return false;
  }
}

void TForm1::OpenListMenu(int row, const QPoint& globalPos) {
  QListWidgetItem* item = ListBox1->item(row);
  if (!item || ListMenu->isVisible()) return;
  listMenuRow_ = row;
  // The entry the menu is for is marked as current, and stays unselected.
  ListBox1->setCurrentRow(row, QItemSelectionModel::NoUpdate);
  const QRect entry = ListBox1->visualItemRect(item);
  ListMenu->popup(globalPos.isNull() ? ListBox1->viewport()->mapToGlobal(entry.bottomLeft())
                                     : globalPos);
}

void TForm1::RenameListedPuzzle(int row) {
  const std::string name = ListedName(ListBox1, row);
  if (name.empty()) return;
  const std::optional<std::string> answer =
      dialogs_->input(texts::kRenameCaptionBox, texts::kRenamePrompt, name);
  if (!answer || *answer == name) return;  // Cancel, or the name unchanged, renames nothing
  if (const std::string refusal = CheckPuzzleName(*answer); !refusal.empty()) {
    dialogs_->message(refusal);
    return;
  }
  const TChangeResult result = RenamePuzzle(LibraryPath(), name, *answer);
  if (!result.ok) {
    dialogs_->message(result.message);
    return;
  }
  // The current puzzle is the one a save would write into: when that is the renamed one, it
  // takes the new name.
  if (SameIniName(game_.Name(), name)) {
    game_.SetName(*answer);
    ShowPuzzleName(game_.Name());
    GameChanged();
  }
  RelistAt(row);
}

void TForm1::DeleteListedPuzzle(int row) {
  const std::string name = ListedName(ListBox1, row);
  if (name.empty()) return;
  if (!dialogs_->confirmNo(texts::kDeleteQuestionStart + name + texts::kDeleteQuestionEnd)) return;
  // The current puzzle stays on the board as it is, even when it is the one deleted.
  const TChangeResult result = DeletePuzzle(LibraryPath(), name);
  if (!result.ok) {
    dialogs_->message(result.message);
    return;
  }
  RelistAt(row);
}

void TForm1::RelistAt(int row) {
  ListLibrary();
  if (ListBox1->count() > 0)
    ListBox1->setCurrentRow(std::min(row, ListBox1->count() - 1), QItemSelectionModel::NoUpdate);
}

}  // namespace spandle
