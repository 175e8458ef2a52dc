// The exact solver's one reading of a puzzle's cells, rules and givens.
#include "solvers/exact/exact_puzzle.h"

#include "puzzle/cell_geometry.h"

namespace spandle {
namespace {

// The cells `letter` may take: the givens cut them once; they are never tested against each
// other.
TCellMask AllowedCells(const TExactPuzzle& p, char letter) {
  TCellMask allowed = p.All();
  for (int c = 0; c < p.board.Cols(); ++c)
    for (int r = 0; r < p.board.Rows(); ++r) {
      const char given = p.board[c][r];
      if (!IsLetterCode(given)) continue;
      for (int i = 0; i < p.vars; ++i) {
        const bool consec =
            p.rules.ConsecRule && SameOrNextInCode(given, letter) && Touching({c, r}, p.cells[i]);
        const bool line = p.rules.DiagRule && given == letter && OnOneLine({c, r}, p.cells[i]);
        // Either rule alone bars the cell. Clearing a bit twice does no harm, so several givens
        // may bar the same cell.
        if (consec || line) allowed &= ~(TCellMask{1} << i);
      }
    }
  return allowed;
}

}  // namespace

TExactPuzzle DescribePuzzle(const TBoardrec& board, const std::string& toPlace, TRules rules) {
  TExactPuzzle p;
  p.board = board;
  p.rules = rules;
  // This scan fixes the numbering: bit i of each cell mask means cells[i], so the masks can only
  // be built after it.
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r)
      if (board[c][r] == kBlank) p.cells[p.vars++] = {c, r};
  // Black cells in toPlace count as well: "AB." needs three blank cells. When it does not fit, the
  // masks and kinds stay empty, so fits must be read first.
  p.fits = toPlace.size() <= static_cast<size_t>(p.vars);
  if (!p.fits) return p;
  for (int i = 0; i < p.vars; ++i)
    for (int j = 0; j < p.vars; ++j) {
      // With a rule off its masks stay zero, so they rule nothing out.
      if (rules.ConsecRule && Touching(p.cells[i], p.cells[j])) p.touch[i] |= TCellMask{1} << j;
      if (rules.DiagRule && OnOneLine(p.cells[i], p.cells[j])) p.line[i] |= TCellMask{1} << j;
    }
  std::array<int, 256> copies{};
  for (char ch : toPlace)
    if (IsLetterCode(ch)) ++copies[static_cast<unsigned char>(ch)];
  // Ascending codes put neighbours in code side by side, so looking at kind j - 1 is enough: under
  // ConsecRule, A, B and D give chained false, true, false.
  for (int code = 0; code < 256; ++code) {
    if (copies[code] == 0) continue;
    const int j = p.kinds++;
    p.code[j] = static_cast<char>(code);
    p.copies[j] = copies[code];
    p.letters += copies[code];
    p.chained[j] =
        rules.ConsecRule && j > 0 && static_cast<unsigned char>(p.code[j - 1]) + 1 == code;
    p.allowed[j] = AllowedCells(p, p.code[j]);
  }
  return p;
}

int TExactPuzzle::VarAt(TPoint point) const {
  // Only the first vars entries are blank cells; the rest of the array is filler.
  for (int i = 0; i < vars; ++i)
    if (cells[i] == point) return i;
  return -1;
}

}  // namespace spandle
