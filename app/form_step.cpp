// TForm1's Hint in two presses: the first shows the next step's reason (its cells framed on
// the board, its sentence beside it), the second places its letter, or takes away the pencil
// marks it rules out. Ctrl+H places the letter at once (HintLetterNow, form_solver.cpp).
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

bool TForm1::StepShown() const {
  return shownStep_ && Mode() == TMode::Play && game_.Board() == stepBoard_ &&
         game_.Marks() == stepMarks_;
}

void TForm1::ClearStep() {
  shownStep_.reset();
  HintLbl->clear();
  StringGrid1->update();
}

void TForm1::ShowStep(const TNextStep& step) {
  shownStep_ = step;
  stepBoard_ = game_.Board();
  stepMarks_ = game_.Marks();
  ratedPuzzle_.reset();
  const char* again = step.kind == TNextStep::Place         ? texts::kHintAgain
                      : step.kind != TNextStep::RemoveMarks ? ""
                      : step.marks.size() == 1              ? texts::kHintMarkAgain
                                                            : texts::kHintMarksAgain;
  HintLbl->setText(ToQ(step.sentence + again));
  StringGrid1->update();
}

void TForm1::HintBtnClick() {
  if (StopOrRefuse(HintBtn) || Mode() != TMode::Play) return;
  if (StepShown() && shownStep_->kind == TNextStep::Place) {
    const TNextStep step = *shownStep_;
    // As if the player had typed the letter there.
    StringGrid1->SetCurrent(step.cell.X, step.cell.Y);
    AfterLetterPlaced(game_.PlaceHint(step.cell, step.letter));
    StringGrid1->repaint();
    return;
  }
  if (StepShown() && shownStep_->kind == TNextStep::RemoveMarks) {
    // One step of the history, as Fill marks is.
    if (game_.TakeAwayMarks(shownStep_->marks).kind != TMove::Changed) return;
    RefreshGrid();
    UpdateHistoryButtons();
    GameChanged();
    return;
  }
  const TPuzzle puzzle = game_.Puzzle();
  const TBoardrec grid = GridBoard();
  const TCellMarks marks = game_.Marks();
  showsProgressBoard_ = false;
  StartJob<TNextStep>(
      HintBtn, HintBtn,
      [puzzle, grid, marks](TSearchControl&) { return NextStep(puzzle, grid, marks); },
      [this, grid, marks](TNextStep step) {
        // A board changed while the step was sought is not the one it speaks of.
        if (!(game_.Board() == grid) || !(game_.Marks() == marks)) return;
        if (step.kind == TNextStep::Solved) {
          if (VerifyBoard()) ShowSolved();
          return;
        }
        ShowStep(step);
      });
}

void TForm1::DrawStepCell(QPainter& painter, int column, int row, const QRectF& rect) {
  if (!StepShown()) return;
  const TPoint cell{column, row};
  const auto& marks = shownStep_->marks;
  const bool target = shownStep_->cell == cell ||
                      std::any_of(marks.begin(), marks.end(),
                                  [cell](const TMark& mark) { return mark.cell == cell; });
  const auto& cells = shownStep_->cells;
  if (!target && std::find(cells.begin(), cells.end(), cell) == cells.end()) return;
  // The cell the step is about in green (red when it holds a wrong letter), the cells of its
  // reason in blue.
  const QColor colour = !target                                ? QColor(40, 110, 220)
                        : shownStep_->kind == TNextStep::Wrong ? QColor(220, 30, 30)
                                                               : QColor(20, 160, 60);
  const double thickness = std::max(3.0, std::round(rect.width() / 12));
  painter.setPen(QPen(colour, thickness));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2));
}

}  // namespace spandle
