// TStringGrid: the puzzle grid control. It shows cell texts by (column, row) that its owner
// gives it (it keeps none of its own), a current cell moved by clicks and arrow keys, and has
// hooks for typed characters, double clicks and per-cell painting; it has no editor of its
// own, so every change to a cell comes from its owner, which then calls CellsChanged.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace spandle {

class TStringGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TStringGrid(QWidget* parent = nullptr);

  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }
  void SetColCount(int cols);
  void SetRowCount(int rows);

  int DefaultColWidth() const { return colWidth_; }
  int DefaultRowHeight() const { return rowHeight_; }
  void SetDefaultColWidth(int width);
  void SetDefaultRowHeight(int height);

  // The cell's text, from CellText; the empty text outside the grid or without a source.
  std::string Cell(int column, int row) const;
  // Where the cells' texts come from.
  std::function<std::string(int column, int row)> CellText;
  // The owner's cells changed: the grid paints them again and tells assistive technology.
  void CellsChanged();

  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCurrent(int column, int row);

  // Fixes the cells' colours (white cells, black text and lines, the selection) so that a
  // desktop theme does not change them.
  void UseDesignedColours();

  // The rectangle of a cell in the grid's pixels: exact, and the whole pixels inside it.
  QRectF CellRectF(int column, int row) const;
  QRect CellRect(int column, int row) const;
  // The cell under a point, or (-1, -1).
  QPoint CellAt(QPoint pos) const;

  // Called for every character typed while the grid has the focus, with the character's
  // code point (Delete comes as a space); the hook may replace it or set it to 0 to discard it.
  std::function<void(char32_t& key)> OnKeyPress;
  std::function<void()> OnDblClick;
  // A menu asked for on the current cell (a right click on a cell makes it current first; the
  // Menu key and Shift+F10 ask on the current cell), to be shown at `globalPos`.
  std::function<void(QPoint globalPos)> OnContextMenu;
  // Called after the default painting of each cell.
  std::function<void(QPainter& painter, int column, int row, const QRectF& rect, bool focused)>
      OnDrawCell;
  // Whether a cell holds a given letter, and the pencil marks it shows, for what assistive
  // technology is told of it.
  std::function<bool(int column, int row)> IsGivenCell;
  std::function<std::string(int column, int row)> CellMarks;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Resize(int cols, int rows);
  void RequestMenu();  // at the current cell
  // A cell and its line, across and down, and the line alone, in device pixels.
  struct TDevicePitch {
    double ratio, across, down, line;
  };
  TDevicePitch Pitch() const;

  int cols_ = 5;
  int rows_ = 5;
  int colWidth_ = 37;
  int rowHeight_ = 37;
  int col_ = 0;
  int row_ = 0;
};

}  // namespace spandle
