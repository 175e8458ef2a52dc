// TForm1's Undo and Redo in Play mode: the game records each change as one step of its history
// (it decides what counts as a step), and the two buttons and their keys walk it (their keys
// are in form_shortcuts.cpp). Loading, generating or building a puzzle starts a new history.
#include <QPushButton>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

void TForm1::StartHistory() {
  game_.StartHistory();
  UpdateHistoryButtons();
  ClockTick();
  GameChanged();
}

void TForm1::RecordStep(TBoardStep step) {
  game_.RecordStep(step);
  UpdateHistoryButtons();
  GameChanged();
}

void TForm1::UndoBtnClick() {
  if (!UndoBtn->isEnabled()) return;
  const TMove move = game_.Undo();
  if (move.cursor) StringGrid1->SetCurrent(move.cursor->X, move.cursor->Y);
  RefreshGrid();
  StringGrid1->repaint();
  ShowLetterLabels();
  UpdateHistoryButtons();
  GameChanged();
}

void TForm1::RedoBtnClick() {
  if (!RedoBtn->isEnabled()) return;
  const TMove move = game_.Redo();
  if (move.cursor) StringGrid1->SetCurrent(move.cursor->X, move.cursor->Y);
  RefreshGrid();
  StringGrid1->repaint();
  ShowLetterLabels();
  UpdateHistoryButtons();
  GameChanged();
}

void TForm1::UpdateHistoryButtons() {
  if (!UndoBtn) return;
  const bool playing = Mode() == TMode::Play && !runner_.Running();
  UndoBtn->setEnabled(playing && game_.CanUndo());
  RedoBtn->setEnabled(playing && game_.CanRedo());
  const auto tip = [](const char* caption, std::optional<TBoardStep> step, const char* keys) {
    QString text = QString::fromUtf8(caption);
    if (step) text += QChar(' ') + QString::fromUtf8(StepName(*step));
    return text + QString::fromUtf8(" (") + QString::fromUtf8(keys) + QChar(')');
  };
  UndoBtn->setToolTip(tip(texts::kUndoCaption, game_.UndoStep(), "Ctrl+Z"));
  RedoBtn->setToolTip(tip(texts::kRedoCaption, game_.RedoStep(), "Ctrl+Shift+Z, Ctrl+Y"));
  if (MarkBtn) {
    MarkBtn->setEnabled(playing);
    FillMarksBtn->setEnabled(playing);
  }
}

}  // namespace spandle
