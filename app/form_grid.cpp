// TForm1's grid handlers: typing in Play and Build mode, the advance to the next blank cell,
// double clicks that black out cells, and the painting of each cell.
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <algorithm>

#include "U_Spandle3.h"
#include "puzzle/analysis.h"
#include "puzzle/grid_keys.h"
#include "puzzle/letter_codes.h"
#include "qt_text.h"
#include "string_grid.h"

namespace spandle {

void TForm1::StringGrid1KeyPress(char32_t& key) {
  key = UpperCasedKey(key);
  const TPoint cell{StringGrid1->Col(), StringGrid1->Row()};
  // A cell holds one byte: a character beyond that is as unusable as any other.
  const bool singleByte = key <= 0xFF;
  const char letter = static_cast<char>(key);
  if (Mode_ == TMode::Play) {
    const TPlayKey play =
        singleByte ? PlayKey(GridBoard(), cell, letter,
                             {FillLetters_, PlaceLetters_, UnusedLetters_, PrefillCells_,
                              PrefillCount_, PuzzleBoard_})
                   : TPlayKey{TPlayKey::Refused, std::nullopt};
    if (play.kind == TPlayKey::Refused) {
      dialogs_->message(kKeyRefusedMessage);
      key = 0;
      return;
    }
    if (play.kind == TPlayKey::Ignored) return;
    if (play.blanked) StringGrid1->SetCell(play.blanked->X, play.blanked->Y, " ");
    StringGrid1->SetCell(cell.X, cell.Y, std::string(1, letter));
    StringGrid1->repaint();
    RecordStep(letter == kBlank ? TBoardStep::Erased : TBoardStep::Typed);
    AfterLetterPlaced();
  } else if (Mode_ == TMode::Build) {
    key = 0;
    if (!singleByte) return;
    const char current = GridBoard().at(cell);
    if (const auto written = BuildKey(letter, cell, current, PrefillCells_, PrefillCount_)) {
      StringGrid1->SetCell(cell.X, cell.Y, std::string(1, *written));
      if (*written == kBlack) StringGrid1->repaint();
    }
  }
}

void TForm1::AfterLetterPlaced() {
  RecountUnused();
  if (!MoveToNextEmpty() || UnusedLetters_.empty()) {
    if (VerifyBoard()) dialogs_->message(kSolvedMessage);
  }
}

bool TForm1::MoveToNextEmpty() {
  const auto next = NextEmptyCell(GridBoard(), {StringGrid1->Col(), StringGrid1->Row()});
  if (next) StringGrid1->SetCurrent(next->X, next->Y);
  return next.has_value();
}

void TForm1::StringGrid1DblClick() {
  const bool allowed = Mode_ == TMode::Build || (Mode_ == TMode::Play && !ExtraBlacksLbl->isHidden());
  if (!allowed) {
    dialogs_->message(kUseBuildModeMessage);
    return;
  }
  const int col = StringGrid1->Col();
  const int row = StringGrid1->Row();
  const char toggled = ToggledBlack(GridBoard()[col][row]);
  StringGrid1->SetCell(col, row, std::string(1, toggled));
  StringGrid1->update();
  RecordStep(toggled == kBlack ? TBoardStep::Blacked : TBoardStep::Cleared);
}

void TForm1::StringGrid1DrawCell(QPainter& painter, int column, int row, const QRectF& rect,
                                 bool focused) {
  const std::string& text = StringGrid1->Cell(column, row);
  if (text.empty()) return;
  if (text == ".") {
    painter.fillRect(rect, Qt::black);
    // The focused cell is marked in the focus colour, a frame inside the black square.
    if (focused) {
      const double thickness = std::max(2.0, std::round(rect.width() / 12));
      painter.setPen(QPen(QColor(166, 202, 240), thickness));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(thickness, thickness, -thickness, -thickness));
    }
    return;
  }
  const QColor ink = IsPrefillCell(PrefillCells_, PrefillCount_, column, row) ? QColor(255, 0, 0)
                                                                              : QColor(0, 0, 0);
  const QColor fill =
      focused ? QColor(166, 202, 240) : StringGrid1->palette().color(QPalette::Active, QPalette::Base);
  painter.fillRect(rect, fill);
  painter.setPen(ink);
  painter.setFont(StringGrid1->font());
  painter.drawText(rect.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, LettersToQ(text.substr(0, 1)));
}

}  // namespace spandle
