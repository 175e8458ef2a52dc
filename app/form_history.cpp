// TForm1's Undo and Redo in Play mode: the board after each change is recorded as one step of
// the history (the core decides what counts as a step), and the two buttons and their keys walk
// it (their keys are in form_shortcuts.cpp). Loading, generating or building a puzzle starts a
// new history.
#include <QPushButton>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

void TForm1::StartHistory() {
  history_.Reset(GridBoard());
  UpdateHistoryButtons();
}

void TForm1::RecordStep(TBoardStep step) {
  if (Mode_ != TMode::Play) return;
  history_.Push(GridBoard(), step);
  UpdateHistoryButtons();
}

void TForm1::UndoBtnClick() {
  if (!UndoBtn->isEnabled()) return;
  // A change the history has not seen (a search that put the puzzle back and then failed) is
  // kept as a step first, so that Undo never loses it.
  if (!(GridBoard() == history_.Current())) history_.Push(GridBoard(), TBoardStep::Restart);
  if (const auto board = history_.Undo()) ShowHistoryBoard(*board);
  UpdateHistoryButtons();
}

void TForm1::RedoBtnClick() {
  if (!RedoBtn->isEnabled()) return;
  if (!(GridBoard() == history_.Current())) {
    // The grid has moved on since the history last looked: there is nothing to redo.
    history_.Push(GridBoard(), TBoardStep::Restart);
  } else if (const auto board = history_.Redo()) {
    ShowHistoryBoard(*board);
  }
  UpdateHistoryButtons();
}

void TForm1::ShowHistoryBoard(const TBoardrec& board) {
  if (board.Size() != GridSize_) return;
  // The cursor goes to the first cell that changes, row by row.
  const TBoardrec before = GridBoard();
  bool moved = false;
  for (int r = 0; r < GridSize_.Y && !moved; ++r)
    for (int c = 0; c < GridSize_.X && !moved; ++c)
      if (before[c][r] != board[c][r]) {
        StringGrid1->SetCurrent(c, r);
        moved = true;
      }
  BoardToGrid(board);
  StringGrid1->repaint();
  RecountUnused();
}

void TForm1::UpdateHistoryButtons() {
  if (!UndoBtn) return;
  const bool playing = Mode_ == TMode::Play && !runner_.Running();
  UndoBtn->setEnabled(playing && history_.CanUndo());
  RedoBtn->setEnabled(playing && history_.CanRedo());
  const auto tip = [](const char* caption, std::optional<TBoardStep> step, const char* keys) {
    QString text = QString::fromUtf8(caption);
    if (step) text += QChar(' ') + QString::fromUtf8(StepName(*step));
    return text + QString::fromUtf8(" (") + QString::fromUtf8(keys) + QChar(')');
  };
  UndoBtn->setToolTip(tip(texts::kUndoCaption, history_.UndoStep(), "Ctrl+Z"));
  RedoBtn->setToolTip(tip(texts::kRedoCaption, history_.RedoStep(), "Ctrl+Shift+Z, Ctrl+Y"));
}

}  // namespace spandle
