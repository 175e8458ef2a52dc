// The puzzle as the whole exact solver reads it, built once: the blank cells, the
// cells each one touches and shares a line with under the rules, and the kinds of letter to
// place in code order, each with its copies and the blank cells the givens leave it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"

namespace spandle {

using TCellMask = std::uint32_t;  // one bit per blank cell, in the order of `cells`

struct TExactPuzzle {
  TBoardrec board;
  TRules rules;
  // The blank cells in column-major order; the letters to place number no more than they do.
  int vars = 0;
  std::array<TPoint, kMaxCells> cells{};
  bool fits = true;
  std::array<TCellMask, kMaxCells> touch{};  // blank cells touching cell i, under ConsecRule
  std::array<TCellMask, kMaxCells> line{};   // blank cells in line with cell i, under DiagRule
  int kinds = 0;
  int letters = 0;  // copies of all kinds; the other blank cells are black
  std::array<char, kMaxCells> code{};
  std::array<int, kMaxCells> copies{};
  // The blank cells where kind j may stand: no given is next in code to it and touches the
  // cell (ConsecRule), and no given copy of it is in line with the cell (DiagRule).
  std::array<TCellMask, kMaxCells> allowed{};
  // Kind j is next in code to kind j - 1 under ConsecRule: their copies may not touch.
  std::array<bool, kMaxCells> chained{};

  TCellMask All() const { return vars == 0 ? 0 : (TCellMask{1} << vars) - 1; }
  // The cell number of a board cell, -1 when the cell is not blank.
  int VarAt(TPoint p) const;
};

// `toPlace` is the letters still to place; a full stop or a space among them is a black cell.
TExactPuzzle DescribePuzzle(const TBoardrec& board, const std::string& toPlace, TRules rules);

}  // namespace spandle
