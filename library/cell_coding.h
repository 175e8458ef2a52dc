// The "Black" and "Prefill" values: one group per cell, column digit, row digit, for Prefill
// the cell's character, then ",". Black lists cells in column order, Prefill in the given order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"

namespace spandle {

struct TCodedCell {
  int column = 0;
  int row = 0;
  char code = kBlack;  // Black's cells are blacked out; Prefill's carry their character
};

struct TCellDecoding {
  std::vector<TCodedCell> cells;
  std::string
      error;  // why the value is refused, e.g. "entry 2 (\"1x,\") has a row that is not a digit"
};

// Groups are taken from the first character on, separators unread; the last group may lack
// its separator. Cells outside any grid size are the caller's to drop.
TCellDecoding DecodeBlack(std::string_view value);
TCellDecoding DecodePrefill(std::string_view value);

std::string EncodeBlack(const TBoardrec& grid);
// Cells outside the grid are left out: they could not be written as single digits, and a
// load would pass them over anyway.
std::string EncodePrefill(const TBoardrec& grid, const TCellList& cells);

}  // namespace spandle
