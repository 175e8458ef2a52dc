// Where cells lie relative to one another on the grid: inside it, touching (corners included),
// and sharing a row, a column or a diagonal. The rules, the searches and the exact solver all
// ask these questions here.
#pragma once

namespace spandle {

// A cell: X is the column, Y the row, both counted from 0. Also a grid's size: X columns by
// Y rows.
struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The eight touching cells' offsets, in the order the neighbour rule visits them: column
// offset -1, 0, +1 outer, row offset -1, 0, +1 inner.
inline constexpr TPoint kTouchingOffsets[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                               {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// The cell (column, row) lies inside a grid of `size` (columns, rows).
constexpr bool InGrid(TPoint size, int column, int row) {
  return column >= 0 && column < size.X && row >= 0 && row < size.Y;
}

constexpr int Distance(int a, int b) { return a < b ? b - a : a - b; }

// Two different cells that touch at a side or a corner.
constexpr bool Touching(TPoint a, TPoint b) {
  return !(a == b) && Distance(a.X, b.X) <= 1 && Distance(a.Y, b.Y) <= 1;
}

constexpr bool SameColumn(TPoint a, TPoint b) { return a.X == b.X; }
constexpr bool SameRow(TPoint a, TPoint b) { return a.Y == b.Y; }
// On one diagonal line, in either direction (the cell itself included).
constexpr bool SameDiagonal(TPoint a, TPoint b) { return Distance(a.X, b.X) == Distance(a.Y, b.Y); }

// Two different cells in one row, column or diagonal: where the line rule forbids a letter twice.
constexpr bool OnOneLine(TPoint a, TPoint b) {
  return !(a == b) && (SameColumn(a, b) || SameRow(a, b) || SameDiagonal(a, b));
}

}  // namespace spandle
