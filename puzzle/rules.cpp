// The placement rules around one cell and the verification of a finished board.
#include "puzzle/rules.h"

#include <cstdio>

namespace spandle {

// Tests a letter against the cells touching it, its row and column, and its diagonals, then builds
// the larger checks from those tests. LetterFitsAt asks them about one letter on a copy of the
// board, GivenClash uses it to find two given letters that cannot stand together, and VerifyBoard
// runs the tests over a whole grid and words the first conflict found. Cells are indexed column
// first, from 0.
std::optional<TPoint> NeighbourConflict(const TBoardrec& board, int column, int row,
                                        TouchingBlanks blanks) {
  const char c = board[column][row];
  for (const TPoint offset : kTouchingOffsets) {
    const int x = column + offset.X, y = row + offset.Y;
    if (!board.Contains(x, y)) continue;
    const char ch = board[x][y];
    if (ch == kBlack || (blanks == TouchingBlanks::Skip && ch == kBlank)) continue;
    if (SameOrNextInCode(ch, c)) return TPoint{x, y};
  }
  return std::nullopt;
}

// The cell itself is left out, or it would match itself. Blacked-out cells do not interrupt the
// line: equal letters on both sides of one still conflict.
bool RowColConflict(const TBoardrec& board, int column, int row) {
  const char c = board[column][row];
  for (int r = 0; r < board.Rows(); ++r)
    if (r != row && board[column][r] == c) return true;
  for (int x = 0; x < board.Cols(); ++x)
    if (x != column && board[x][row] == c) return true;
  return false;
}

// Walks the up and down rays of one side together, nearest column first.
static bool DiagonalHalf(TPoint cell, const TBoardrec& board, const TLetterSet& letters, int step) {
  // Each ray moves one row for every column. From column 2, row 2 with step -1 on a 5x5 board the
  // cells tested are (1,1), (1,3), (0,0) and (0,4).
  int up = cell.Y - 1, down = cell.Y + 1;
  for (int x = cell.X + step; x >= 0 && x < board.Cols(); x += step) {
    if (up >= 0) {
      // The cast keeps a letter above 0x7F from becoming a negative index, which would turn into a
      // huge one.
      if (letters.test(static_cast<unsigned char>(board[x][up]))) return true;
      --up;
    }
    if (down < board.Rows()) {
      if (letters.test(static_cast<unsigned char>(board[x][down]))) return true;
      ++down;
    }
  }
  return false;
}

// Takes a set, so one walk can look for several letters; LetterFitsAt and VerifyBoard pass a set
// made from a single letter.
bool DiagonalConflict(TPoint cell, const TBoardrec& board, const TLetterSet& letters) {
  return DiagonalHalf(cell, board, letters, -1) || DiagonalHalf(cell, board, letters, +1);
}

bool LetterFitsAt(const TBoardrec& board, TPoint cell, char letter, TRules rules) {
  // Working on a copy leaves the caller's board alone, and whatever stood in the cell is replaced
  // before testing.
  TBoardrec placed = board;
  placed.at(cell) = letter;
  if (rules.ConsecRule && NeighbourConflict(placed, cell.X, cell.Y, TouchingBlanks::Skip))
    return false;
  if (rules.DiagRule && (RowColConflict(placed, cell.X, cell.Y) ||
                         DiagonalConflict(cell, placed, LetterSetOf(letter))))
    return false;
  return true;
}

// Returns the first clash in column order, or nothing when each given letter fits among the
// others.
std::optional<TGivenClash> GivenClash(const TBoardrec& puzzle, TRules rules) {
  TCellList givens;
  for (int c = 0; c < puzzle.Cols(); ++c)
    for (int r = 0; r < puzzle.Rows(); ++r)
      if (IsLetterCode(puzzle[c][r])) givens.push_back({c, r});
  for (const TPoint given : givens) {
    // Blank cells are passed over, so the givens alone are tested here.
    if (LetterFitsAt(puzzle, given, puzzle.at(given), rules)) continue;
    // Its partner: the first given that it does not fit beside on an otherwise empty board.
    for (const TPoint other : givens) {
      if (other == given) continue;
      // With a single other letter on the board, a failure can come only from that pair.
      TBoardrec two(puzzle.Cols(), puzzle.Rows(), kBlank);
      two.at(other) = puzzle.at(other);
      if (!LetterFitsAt(two, given, puzzle.at(given), rules)) return TGivenClash{given, other};
    }
  }
  return std::nullopt;
}

std::string GivenClashMessage(const TBoardrec& puzzle, const TGivenClash& clash) {
  // Columns and rows are named from 1: the cell at X 0, Y 2 reads "column 1, row 3".
  const auto named = [&puzzle](TPoint cell) {
    return std::string(1, puzzle.at(cell)) + " at column " + std::to_string(cell.X + 1) + ", row " +
           std::to_string(cell.Y + 1);
  };
  return "The given letters " + named(clash.first) + " and " + named(clash.second) +
         " break the rules: this puzzle has no solution.";
}

// Stops at the first conflict, going down each column in turn, so the message names one pair or
// cell even if there are more.
TVerification VerifyBoard(const TBoardrec& grid, const std::string& unusedLetters, TRules rules) {
  TVerification v;
  char text[160];
  if (rules.ConsecRule) {
    for (int c = 0; c < grid.Cols(); ++c) {
      for (int r = 0; r < grid.Rows(); ++r) {
        // Letters still unplaced make the board not valid, and no message is set for it.
        if (!unusedLetters.empty()) {
          v.valid = false;
          return v;
        }
        if (grid[c][r] == kBlack) continue;
        if (auto hit = NeighbourConflict(grid, c, r, TouchingBlanks::Skip)) {
          std::snprintf(text, sizeof text,
                        "New letter %c at column %d, row %d  conflicts with existing letter %c at "
                        "col %d, row %d",
                        grid[c][r], c + 1, r + 1, grid[hit->X][hit->Y], hit->X + 1, hit->Y + 1);
          v.valid = false;
          v.message = text;
          return v;
        }
      }
    }
  }
  if (rules.DiagRule && unusedLetters.empty()) {
    for (int c = 0; c < grid.Cols(); ++c) {
      for (int r = 0; r < grid.Rows(); ++r) {
        if (grid[c][r] == kBlack) continue;
        const char* format = nullptr;
        // The row and column test comes first, so it picks the message when a diagonal conflicts
        // as well.
        if (RowColConflict(grid, c, r))
          format = "Letter %c at (%d,%d) has an invlid match in row or column";
        else if (DiagonalConflict({c, r}, grid, LetterSetOf(grid[c][r])))
          format = "Letter %c at (%d,%d) has an invalid match in a diagonal";
        if (format) {
          std::snprintf(text, sizeof text, format, grid[c][r], c, r);
          v.valid = false;
          v.message = text;
          return v;
        }
      }
    }
  }
  return v;
}

}  // namespace spandle
