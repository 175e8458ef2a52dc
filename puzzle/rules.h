// The placement rules around one cell, and the verification of a whole board.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <utility>

#include "puzzle/board.h"

namespace spandle {

// The rules in force for a puzzle.
struct TRules {
  bool ConsecRule = true;  // touching cells: no identical or alphabetically consecutive letters
  bool DiagRule = false;   // identical letters: not in one row, column or diagonal
};

// Two letters that may not touch under ConsecRule: identical, or next to each other in code.
constexpr bool SameOrNextInCode(char a, char b) {
  const int d = static_cast<unsigned char>(a) - static_cast<unsigned char>(b);
  return d >= -1 && d <= 1;
}

// A set of single-byte characters.
using TLetterSet = std::bitset<256>;
inline TLetterSet LetterSetOf(char letter) {
  TLetterSet set;
  set.set(static_cast<unsigned char>(letter));
  return set;
}

// Which touching cells NeighbourConflict passes over: the verification skips blanks as well
// as blacked-out cells, the searches skip only blacked-out cells.
enum class TouchingBlanks { Skip, Test };

// The first touching cell (corners included) whose character equals the cell's or differs
// from it by one, visited column offset -1, 0, +1 outer and row offset -1, 0, +1 inner.
std::optional<TPoint> NeighbourConflict(const TBoardrec& board, int column, int row,
                                        TouchingBlanks blanks = TouchingBlanks::Test);

// The cell's character occurs again in its column or its row (no cell is skipped).
bool RowColConflict(const TBoardrec& board, int column, int row);

// Some cell on the four diagonal rays from `cell` (not the cell itself) holds a member of
// `letters`. The left rays are walked together nearest column first, then the right ones.
bool DiagonalConflict(TPoint cell, const TBoardrec& board, const TLetterSet& letters);

// Whether `letter` may stand at `cell` beside the letters already on `board`: no touching letter
// is the same or next to it in code (ConsecRule), and no letter of its row, column or diagonals
// is the same (DiagRule). Blank and blacked-out cells are passed over; `cell`'s own content is not
// looked at.
bool LetterFitsAt(const TBoardrec& board, TPoint cell, char letter, TRules rules);

// Two given letters, the earlier in column-major order first.
using TGivenClash = std::pair<TPoint, TPoint>;

// Two given letters of `puzzle` that break the rules between themselves, so that no filling of
// its blank cells is right: touching givens that are the same or next in code (ConsecRule),
// identical givens in one row, column or diagonal (DiagRule). The first given in column-major
// order that clashes with another, and the first given it clashes with.
std::optional<TGivenClash> GivenClash(const TBoardrec& puzzle, TRules rules);

// "The given letters A at column 1, row 1 and B at column 2, row 1 break the rules: this puzzle
// has no solution." (columns and rows counted from 1).
std::string GivenClashMessage(const TBoardrec& puzzle, const TGivenClash& clash);

struct TVerification {
  bool valid = true;
  std::string message;  // the first conflict, empty when valid or when letters remain unused
};

// Verifies a finished grid: the neighbour pass (ConsecRule), then the row, column and
// diagonal pass (DiagRule). Letters still unused make the board invalid under ConsecRule.
TVerification VerifyBoard(const TBoardrec& grid, const std::string& unusedLetters, TRules rules);

}  // namespace spandle
