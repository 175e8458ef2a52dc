// The board: one single-byte cell code per cell, indexed board[column][row].
// A space is a blank cell, a full stop a blacked-out cell, anything else a letter.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "puzzle/cell_geometry.h"

namespace spandle {

inline constexpr char kBlank = ' ';
inline constexpr char kBlack = '.';
inline constexpr int kMinSide = 3;
inline constexpr int kMaxSide = 5;
inline constexpr int kMaxCells = kMaxSide * kMaxSide;

// A letter: a cell code that is neither blank nor blacked out.
constexpr bool IsLetterCode(char code) { return code != kBlank && code != kBlack; }

// Cell lists are kept in column-major scan order (column 0 top to bottom, then column 1, ...).
using TCellList = std::vector<TPoint>;

// A board of at most 5 x 5 cells. Storage is fixed, so copying a board never allocates:
// the searches copy and write boards in their inner loops.
class TBoardrec {
 public:
  TBoardrec() = default;
  TBoardrec(int cols, int rows, char fill = kBlank);

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  TPoint Size() const { return {cols_, rows_}; }

  // board[column][row], column first.
  char* operator[](int column) { return cells_.data() + column * kMaxSide; }
  const char* operator[](int column) const { return cells_.data() + column * kMaxSide; }
  char& at(TPoint p) { return (*this)[p.X][p.Y]; }
  char at(TPoint p) const { return (*this)[p.X][p.Y]; }
  bool Contains(int column, int row) const { return InGrid(Size(), column, row); }

  // Rows top first, each left to right: {". D.", ". G ", "   I", "... "}.
  std::vector<std::string> RowStrings() const;
  // The inverse of RowStrings; rows must be of equal length within 1..5 (else an empty board).
  static TBoardrec FromRows(const std::vector<std::string>& rows);

  friend bool operator==(const TBoardrec& a, const TBoardrec& b);

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::array<char, kMaxCells> cells_{};
};

// The built-in 4 x 4 puzzle shown at start-up, rows top first (row first, unlike TBoardrec).
inline constexpr const char* DefaultBoard[4] = {". D.", ". G ", "   I", "... "};
inline constexpr const char* kDefaultLetters = "ABCDEFGHIJ";
inline constexpr const char* kDefaultPuzzleName = "Default";
inline constexpr TPoint kInitialGridSize{4, 4};

// DefaultBoard as a board.
TBoardrec DefaultPuzzleBoard();

}  // namespace spandle
