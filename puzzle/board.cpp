// Board construction and conversion to and from row strings.
#include "puzzle/board.h"

namespace spandle {

// Builds boards and converts them to row strings and back. Boards are indexed column first and
// strings row first, so both conversions swap the two indices. A side below 0 or above kMaxSide
// gives a 0 x 0 board, not a clipped one, and FromRows answers empty, oversized or uneven rows the
// same way.
TBoardrec::TBoardrec(int cols, int rows, char fill) {
  if (cols < 0 || rows < 0 || cols > kMaxSide || rows > kMaxSide) cols = rows = 0;
  cols_ = cols;
  rows_ = rows;
  cells_.fill(fill);
}

std::vector<std::string> TBoardrec::RowStrings() const {
  std::vector<std::string> rows;
  for (int r = 0; r < rows_; ++r) {
    std::string line;
    for (int c = 0; c < cols_; ++c) line += (*this)[c][r];
    rows.push_back(line);
  }
  return rows;
}

TBoardrec TBoardrec::FromRows(const std::vector<std::string>& rows) {
  if (rows.empty() || rows.size() > kMaxSide) return {};
  const size_t cols = rows[0].size();
  if (cols == 0 || cols > kMaxSide) return {};
  for (const auto& row : rows)
    if (row.size() != cols) return {};
  TBoardrec board(static_cast<int>(cols), static_cast<int>(rows.size()));
  for (int r = 0; r < board.Rows(); ++r)
    for (int c = 0; c < board.Cols(); ++c) board[c][r] = rows[r][c];
  return board;
}

bool operator==(const TBoardrec& a, const TBoardrec& b) {
  if (a.cols_ != b.cols_ || a.rows_ != b.rows_) return false;
  // Only cells inside the grid are compared, since the fill in the unused storage may differ
  // between equal boards.
  for (int c = 0; c < a.cols_; ++c)
    for (int r = 0; r < a.rows_; ++r)
      if (a[c][r] != b[c][r]) return false;
  return true;
}

TBoardrec DefaultPuzzleBoard() {
  return TBoardrec::FromRows({DefaultBoard[0], DefaultBoard[1], DefaultBoard[2], DefaultBoard[3]});
}

}  // namespace spandle
