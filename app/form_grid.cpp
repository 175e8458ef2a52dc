// TForm1's grid handlers: typing in Play and Build mode, the advance to the next blank cell,
// double clicks that black out cells, and the painting of each cell.
#include <QLabel>
#include <QPainter>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

namespace {
// Characters that would break a line of the library file.
bool BreaksLine(char32_t key) { return key == '\r' || key == '\n' || key == 0; }
}  // namespace

void TForm1::StringGrid1KeyPress(char32_t& key) {
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  const int col = StringGrid1->Col();
  const int row = StringGrid1->Row();
  if (Mode_ == 0) {
    // A cell holds one byte: a character beyond that is as unusable as any other.
    const bool singleByte = key <= 0xFF;
    const char letter = static_cast<char>(key);
    if (!singleByte || (letter != ' ' && (!LetterIn(letter, FillLetters_) ||
                                          IsPrefillCell(PrefillCells_, PrefillCount_, col, row)))) {
      dialogs_->message(texts::kKeyRefused);
      key = 0;
      return;
    }
    if (letter != ' ' && !LetterIn(letter, PlaceLetters_)) return;
    const std::string text(1, letter);
    if (!LetterIn(letter, UnusedLetters_)) {
      // Every copy is on the board: the first one in column order moves here. A given letter
      // never moves, so the puzzle's own letters stay in place.
      bool moved = false;
      for (int c = 0; c < GridSize_.X && !moved; ++c)
        for (int r = 0; r < GridSize_.Y && !moved; ++r)
          if (StringGrid1->Cell(c, r) == text && !IsPrefillCell(PrefillCells_, PrefillCount_, c, r)) {
            StringGrid1->SetCell(c, r, " ");
            moved = true;
          }
    }
    StringGrid1->SetCell(col, row, text);
    StringGrid1->repaint();
    RecountUnused();
    if (!MoveToNextEmpty() || UnusedLetters_.empty()) {
      if (VerifyBoard()) dialogs_->message(texts::kSolved);
    }
  } else if (Mode_ == 1) {
    if (key > 0xFF || BreaksLine(key)) {
      key = 0;
      return;
    }
    const char letter = static_cast<char>(key);
    key = 0;
    if (letter == kBlack) {
      StringGrid1->SetCell(col, row, ".");
      StringGrid1->repaint();
      return;
    }
    const auto recorded = std::find(PrefillCells_.begin(), PrefillCells_.begin() + PrefillCount_,
                                    TPoint{col, row});
    const bool isRecorded = recorded != PrefillCells_.begin() + PrefillCount_;
    if (letter == ' ' && StringGrid1->Cell(col, row) != " ") {
      if (isRecorded) {
        PrefillCells_.erase(recorded);
        --PrefillCount_;
      }
      return;
    }
    if (!isRecorded) {
      PrefillCells_.resize(PrefillCount_);
      PrefillCells_.push_back({col, row});
      ++PrefillCount_;
    }
    StringGrid1->SetCell(col, row, std::string(1, letter));
  }
}

bool TForm1::MoveToNextEmpty() {
  const int cols = StringGrid1->ColCount();
  const int rows = StringGrid1->RowCount();
  const int startCol = StringGrid1->Col();
  const int startRow = StringGrid1->Row();
  int c = startCol;
  int r = startRow;
  do {
    if (++c >= cols) {
      c = 0;
      if (++r >= rows) r = 0;
    }
  } while (StringGrid1->Cell(c, r) != " " && !(c == startCol && r == startRow));
  const std::string& text = StringGrid1->Cell(c, r);
  if (!text.empty() && text[0] == ' ') {
    StringGrid1->SetCurrent(c, r);
    return true;
  }
  return false;
}

void TForm1::StringGrid1DblClick() {
  const bool allowed = Mode_ == 1 || (Mode_ == 0 && !ExtraBlacksLbl->isHidden());
  if (!allowed) {
    dialogs_->message(texts::kUseBuildMode);
    return;
  }
  const int col = StringGrid1->Col();
  const int row = StringGrid1->Row();
  StringGrid1->SetCell(col, row, StringGrid1->Cell(col, row) != "." ? "." : " ");
  StringGrid1->update();
}

void TForm1::StringGrid1DrawCell(QPainter& painter, int column, int row, const QRect& rect,
                                 bool focused) {
  const std::string& text = StringGrid1->Cell(column, row);
  if (text.empty()) return;
  if (text == ".") {
    painter.fillRect(rect, Qt::black);
    return;
  }
  const QColor ink = IsPrefillCell(PrefillCells_, PrefillCount_, column, row) ? QColor(255, 0, 0)
                                                                              : QColor(0, 0, 0);
  const QColor fill =
      focused ? QColor(166, 202, 240) : StringGrid1->palette().color(QPalette::Active, QPalette::Base);
  painter.fillRect(rect, fill);
  painter.setPen(ink);
  painter.setFont(StringGrid1->font());
  painter.drawText(rect.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, ToQ(text.substr(0, 1)));
}

}  // namespace spandle
