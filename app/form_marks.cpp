// TForm1's pencil marks and the player's options: the mark mode (the Pencil marks button,
// Ctrl+M), Fill marks (Ctrl+Shift+M), the two options kept between starts, and the small
// letters drawn in a blank cell, each letter of the puzzle in a place of its own.
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <cmath>

#include "U_Spandle3.h"
#include "desktop_identity.h"
#include "qt_text.h"
#include "string_grid.h"

namespace spandle {

namespace {
constexpr const char* kAutoMarksKey = "Options/RemoveRuledOutMarks";
constexpr const char* kConflictsKey = "Options/ShowConflicts";
}  // namespace

void TForm1::MarkBtnClick() {
  game_.SetMarkMode(MarkBtn->isChecked());
  GameChanged();
}

void TForm1::FillMarksBtnClick() {
  if (game_.FillMarks().kind != TMove::Changed) return;
  RefreshGrid();
  UpdateHistoryButtons();
  GameChanged();
}

void TForm1::AutoMarksCheckBoxClick() {
  TGameOptions options = game_.Options();
  options.autoRemoveMarks = AutoMarksCheckBox->isChecked();
  game_.SetOptions(options);
  OptionSettings()->setValue(kAutoMarksKey, options.autoRemoveMarks);
}

void TForm1::ConflictsCheckBoxClick() {
  TGameOptions options = game_.Options();
  options.showConflicts = ConflictsCheckBox->isChecked();
  game_.SetOptions(options);
  OptionSettings()->setValue(kConflictsKey, options.showConflicts);
  RefreshGrid();
}

void TForm1::LoadOptions() {
  const auto settings = OptionSettings();
  TGameOptions options;
  options.autoRemoveMarks = settings->value(kAutoMarksKey, false).toBool();
  options.showConflicts = settings->value(kConflictsKey, false).toBool();
  game_.SetOptions(options);
  const QSignalBlocker autoMarks(AutoMarksCheckBox), conflicts(ConflictsCheckBox);
  AutoMarksCheckBox->setChecked(options.autoRemoveMarks);
  ConflictsCheckBox->setChecked(options.showConflicts);
}

void TForm1::DrawMarks(QPainter& painter, int column, int row, const QRectF& rect) {
  const TMarkBits bits = game_.MarkBitsAt({column, row});
  if (bits == 0) return;
  const std::string& alphabet = game_.MarkAlphabet();
  // The letters in a square of places, row by row in code order: 25 letters take 5 x 5.
  const int across = std::max(1, static_cast<int>(std::ceil(std::sqrt(alphabet.size()))));
  const int down = static_cast<int>((alphabet.size() + across - 1) / across);
  const QRectF inside = rect.adjusted(2, 2, -2, -2);
  const double width = inside.width() / across, height = inside.height() / down;
  QFont font = StringGrid1->font();
  // Sized to its place, so that no two marks overlap; the font is drawn at the screen's own
  // resolution, where a small place still has several device pixels.
  font.setPixelSize(std::max(3, static_cast<int>(std::min(width, height) * 0.9)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(30, 80, 160));
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    if (!(bits & (TMarkBits{1} << i))) continue;
    const QRectF place(inside.left() + static_cast<double>(i % across) * width,
                       inside.top() + static_cast<double>(i / across) * height, width, height);
    painter.drawText(place, Qt::AlignCenter, LettersToQ(std::string(1, alphabet[i])));
  }
}

}  // namespace spandle
