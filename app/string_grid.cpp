// The grid control: its cells, current cell, keyboard and mouse handling and default painting.
#include "string_grid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "qt_text.h"
#include "string_grid_accessible.h"

namespace spandle {

namespace {
constexpr int kLineWidth = 1;
}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QWidget(parent) {
  InstallStringGridAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  Resize(cols_, rows_);
}

void TStringGrid::Resize(int cols, int rows) {
  cols_ = std::max(cols, 0);
  rows_ = std::max(rows, 0);
  if (col_ >= cols_) col_ = std::max(cols_ - 1, 0);
  if (row_ >= rows_) row_ = std::max(rows_ - 1, 0);
  update();
  NotifyGridResized(this);
}

void TStringGrid::SetColCount(int cols) { Resize(cols, rows_); }
void TStringGrid::SetRowCount(int rows) { Resize(cols_, rows); }

void TStringGrid::SetDefaultColWidth(int width) {
  colWidth_ = width;
  update();
}

void TStringGrid::SetDefaultRowHeight(int height) {
  rowHeight_ = height;
  update();
}

std::string TStringGrid::Cell(int column, int row) const {
  if (column < 0 || column >= cols_ || row < 0 || row >= rows_ || !CellText) return {};
  return CellText(column, row);
}

void TStringGrid::CellsChanged() {
  update();
  for (int c = 0; c < cols_; ++c)
    for (int r = 0; r < rows_; ++r) NotifyCellChanged(this, c, r);
}

void TStringGrid::SetCurrent(int column, int row) {
  if (column < 0 || column >= cols_ || row < 0 || row >= rows_) return;
  if (column == col_ && row == row_) return;
  update(CellRect(col_, row_));
  col_ = column;
  row_ = row;
  update(CellRect(col_, row_));
  NotifyCurrentCell(this, col_, row_);
}

void TStringGrid::UseDesignedColours() {
  QPalette colours = palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, Qt::white);
    colours.setColor(group, QPalette::Text, Qt::black);
    colours.setColor(group, QPalette::Highlight, QColor(0, 120, 215));
    colours.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  setPalette(colours);
}

TStringGrid::TDevicePitch TStringGrid::Pitch() const {
  // Cells and lines are whole device pixels, so that at a fractional scale every line comes
  // out equally thick; at a scale of 1 a cell is its width and a line one pixel.
  const double ratio = devicePixelRatioF();
  const double line = std::max(1.0, std::floor(ratio * kLineWidth));
  return {ratio, std::max(1.0, std::round(colWidth_ * ratio)) + line,
          std::max(1.0, std::round(rowHeight_ * ratio)) + line, line};
}

QRectF TStringGrid::CellRectF(int column, int row) const {
  const TDevicePitch p = Pitch();
  return QRectF(column * p.across / p.ratio, row * p.down / p.ratio, (p.across - p.line) / p.ratio,
                (p.down - p.line) / p.ratio);
}

QRect TStringGrid::CellRect(int column, int row) const {
  const QRectF cell = CellRectF(column, row);
  return QRect(
      QPoint(static_cast<int>(std::ceil(cell.left())), static_cast<int>(std::ceil(cell.top()))),
      QPoint(static_cast<int>(std::floor(cell.right())) - 1,
             static_cast<int>(std::floor(cell.bottom())) - 1));
}

QPoint TStringGrid::CellAt(QPoint pos) const {
  const TDevicePitch p = Pitch();
  if (pos.x() < 0 || pos.y() < 0) return {-1, -1};
  const int column = static_cast<int>(pos.x() * p.ratio / p.across);
  const int row = static_cast<int>(pos.y() * p.ratio / p.down);
  if (column >= cols_ || row >= rows_) return {-1, -1};
  return {column, row};
}

void TStringGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor background = palette().color(QPalette::Active, QPalette::Base);
  painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Window));
  // Grid lines lie between and after the cells.
  const TDevicePitch pitch = Pitch();
  painter.fillRect(
      QRectF(0, 0, cols_ * pitch.across / pitch.ratio, rows_ * pitch.down / pitch.ratio),
      Qt::black);
  painter.setFont(font());
  for (int c = 0; c < cols_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      const QRectF cell = CellRectF(c, r);
      const bool focused = hasFocus() && c == col_ && r == row_;
      const bool selected = c == col_ && r == row_;
      painter.fillRect(
          cell, selected ? palette().color(QPalette::Active, QPalette::Highlight) : background);
      painter.setPen(selected ? palette().color(QPalette::Active, QPalette::HighlightedText)
                              : palette().color(QPalette::Active, QPalette::Text));
      const std::string text = Cell(c, r);
      if (!text.empty())
        painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, LettersToQ(text));
      if (OnDrawCell) {
        painter.save();
        OnDrawCell(painter, c, r, cell, focused);
        painter.restore();
      }
    }
  }
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: SetCurrent(col_ - 1, row_); return;
    case Qt::Key_Right: SetCurrent(col_ + 1, row_); return;
    case Qt::Key_Up: SetCurrent(col_, row_ - 1); return;
    case Qt::Key_Down: SetCurrent(col_, row_ + 1); return;
    // Insert types no character: it stands for a double click on the current cell, so that
    // cells can be blacked out from the keyboard.
    case Qt::Key_Insert:
      if (OnDblClick) OnDblClick();
      return;
    // The menu of the current cell; a desktop may send a menu request for these keys as well,
    // which the menu, open by then, takes.
    case Qt::Key_Menu:
    case Qt::Key_F10:
      if ((event->modifiers() & ~Qt::KeypadModifier) ==
          (event->key() == Qt::Key_Menu ? Qt::NoModifier : Qt::ShiftModifier)) {
        RequestMenu();
        return;
      }
      break;
    default: break;
  }
  // Delete types no character of its own: it erases the cell as a space does.
  const QString text = event->key() == Qt::Key_Delete ? QString(' ') : event->text();
  if (text.isEmpty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  // One typed character; a character outside the Basic Multilingual Plane arrives as a pair.
  const QList<uint> codes = text.toUcs4();
  char32_t key = codes.isEmpty() ? 0 : static_cast<char32_t>(codes.front());
  if (codes.size() > 1) key = 0x110000;  // several characters at once: no single character
  if (OnKeyPress) OnKeyPress(key);
  event->accept();
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint cell = CellAt(event->position().toPoint());
  if (cell.x() >= 0) SetCurrent(cell.x(), cell.y());
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint cell = CellAt(event->position().toPoint());
  if (cell.x() < 0) return;
  SetCurrent(cell.x(), cell.y());
  if (OnDblClick) OnDblClick();
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse) {
    RequestMenu();
    return;
  }
  const QPoint cell = CellAt(event->pos());
  if (cell.x() < 0) return;
  SetCurrent(cell.x(), cell.y());
  if (OnContextMenu) OnContextMenu(event->globalPos());
}

void TStringGrid::RequestMenu() {
  if (OnContextMenu) OnContextMenu(mapToGlobal(CellRect(col_, row_).center()));
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
  // A screen reader arriving in the grid hears the cell it is on, not only the table.
  NotifyCurrentCell(this, col_, row_);
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace spandle
