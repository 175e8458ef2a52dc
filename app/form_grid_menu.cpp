// TForm1's grid menu, for playing with the mouse alone: a right click on a cell, or the Menu
// key or Shift+F10 on the current cell, offers the letters the cell takes, Erase, Black out or
// Make blank, and the cell's pencil marks. Each choice goes through the game and the window's
// usual path after a key or a double click, so that the verification, the undo steps and the
// saved game follow as they do for typing.
#include <QAction>
#include <QMenu>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {
namespace {

// A letter's entry, with the letter as its key in the menu.
QString LetterEntry(char letter) {
  const QString shown = LettersToQ(std::string(1, letter));
  // An ampersand stands for itself, without a key.
  return shown == QStringLiteral("&") ? QStringLiteral("&&") : QChar('&') + shown;
}

}  // namespace

void TForm1::CreateGridMenu() {
  GridMenu = new QMenu(StringGrid1);
  GridMenu->setObjectName("GridMenu");
  StringGrid1->OnContextMenu = [this](QPoint globalPos) { OpenGridMenu(globalPos); };
}

void TForm1::OpenGridMenu(const QPoint& globalPos) {
  if (GridMenu->isVisible() || !StringGrid1->isEnabled()) return;
  const TPoint cell{StringGrid1->Col(), StringGrid1->Row()};
  GridMenu->clear();
  for (const char letter : game_.LettersFor(cell))
    connect(GridMenu->addAction(LetterEntry(letter)), &QAction::triggered, this,
            [this, cell, letter] { GridMenuMove(game_.Place(cell, letter)); });
  if (!GridMenu->isEmpty()) GridMenu->addSeparator();
  if (game_.CanErase(cell))
    connect(GridMenu->addAction(QString::fromUtf8(texts::kEraseMenu)), &QAction::triggered, this,
            [this, cell] { GridMenuMove(game_.Place(cell, kBlank)); });
  if (game_.CanBlackOut()) {
    const bool black = game_.Board().at(cell) == kBlack;
    QAction* toggle = GridMenu->addAction(
        QString::fromUtf8(black ? texts::kMakeBlankMenu : texts::kBlackOutMenu));
    connect(toggle, &QAction::triggered, this, [this, cell] {
      StringGrid1->SetCurrent(cell.X, cell.Y);
      StringGrid1DblClick();
    });
  }
  // The marks of a blank cell, each ticked while it is marked.
  if (Mode() == TMode::Play && game_.Board().at(cell) == kBlank && !game_.MarkAlphabet().empty()) {
    QMenu* marks = GridMenu->addMenu(QString::fromUtf8(texts::kMarkCaption));
    const std::string marked = game_.MarksAt(cell);
    for (const char letter : game_.MarkAlphabet()) {
      QAction* mark = marks->addAction(QString::fromUtf8(texts::kMarkMenu) +
                                       LettersToQ(std::string(1, letter)));
      mark->setCheckable(true);
      mark->setChecked(marked.find(letter) != std::string::npos);
      connect(mark, &QAction::triggered, this,
              [this, cell, letter] { GridMenuMove(game_.ToggleMark(cell, letter)); });
    }
  }
  if (GridMenu->actions().isEmpty()) return;
  GridMenu->popup(globalPos);
}

void TForm1::GridMenuMove(const TMove& move) {
  if (move.kind == TMove::Refused) {
    dialogs_->message(move.message);
    return;
  }
  if (move.kind == TMove::Ignored) return;
  StringGrid1->repaint();
  AfterLetterPlaced(move);
}

}  // namespace spandle
