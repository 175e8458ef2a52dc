// TForm1's grid handlers: typing in Play and Build mode, the advance to the next blank cell,
// double clicks that black out cells, and the painting of each cell.
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "U_Spandle3.h"
#include "paper/cell_paint.h"
#include "puzzle/analysis.h"
#include "puzzle/grid_keys.h"
#include "puzzle/letter_codes.h"
#include "qt_text.h"
#include "string_grid.h"

namespace spandle {

void TForm1::StringGrid1KeyPress(char32_t& key) {
  key = UpperCasedKey(key);
  const TPoint cell{StringGrid1->Col(), StringGrid1->Row()};
  const TMove move = game_.Key(cell, key);
  // Build mode writes the cell itself; nothing else is to be done with the key.
  if (Mode() == TMode::Build) key = 0;
  if (move.kind == TMove::Refused) {
    dialogs_->message(move.message);
    key = 0;
    return;
  }
  if (move.kind == TMove::Ignored) return;
  if (Mode() == TMode::Build) {
    RefreshGrid();
    return;
  }
  StringGrid1->repaint();
  AfterLetterPlaced(move);
}

void TForm1::AfterLetterPlaced(const TMove& move) {
  RefreshGrid();
  ShowLetterLabels();
  UpdateHistoryButtons();
  GameChanged();
  MoveToNextEmpty(move);
  if (!move.verified) return;
  if (!move.verification.message.empty()) dialogs_->message(move.verification.message);
  if (move.verification.valid) ShowSolved();
}

bool TForm1::MoveToNextEmpty(const TMove& move) {
  if (move.cursor) StringGrid1->SetCurrent(move.cursor->X, move.cursor->Y);
  return move.cursor.has_value();
}

void TForm1::StringGrid1DblClick() {
  const TMove move = game_.ToggleBlack({StringGrid1->Col(), StringGrid1->Row()});
  if (move.kind == TMove::Refused) {
    dialogs_->message(move.message);
    return;
  }
  RefreshGrid();
  UpdateHistoryButtons();
  GameChanged();
}

void TForm1::StringGrid1DrawCell(QPainter& painter, int column, int row, const QRectF& rect,
                                 bool focused) {
  const std::string text = StringGrid1->Cell(column, row);
  if (text.empty()) return;
  if (text == ".") {
    FillBlackCell(painter, rect);
    // The focused cell is marked in the focus colour, a frame inside the black square.
    if (focused) {
      const double thickness = std::max(2.0, std::round(rect.width() / 12));
      painter.setPen(QPen(QColor(166, 202, 240), thickness));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(thickness, thickness, -thickness, -thickness));
    }
    return;
  }
  const QColor ink = game_.IsGiven({column, row}) ? QColor(255, 0, 0) : QColor(0, 0, 0);
  const QColor fill = focused ? QColor(166, 202, 240)
                              : StringGrid1->palette().color(QPalette::Active, QPalette::Base);
  painter.fillRect(rect, fill);
  DrawStepCell(painter, column, row, rect);
  if (text == " ") {
    DrawMarks(painter, column, row, rect);
    return;
  }
  // Letters that break a rule with another letter are marked, when the player asks for it.
  if (game_.Options().showConflicts && Mode() == TMode::Play && game_.InConflict({column, row})) {
    const double thickness = std::max(2.0, std::round(rect.width() / 16));
    painter.setPen(QPen(QColor(230, 120, 0), thickness));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2));
  }
  painter.setPen(ink);
  painter.setFont(StringGrid1->font());
  DrawCellLetter(painter, rect.adjusted(4, 4, 0, 0), text[0], Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace spandle
