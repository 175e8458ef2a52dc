// Exact counting when every letter to place is a kind of its own, or of two copies. Two kinds
// clash only when they are next in code and touch (identical letters, the only ones the row,
// column and diagonal rule parts, never meet but as the two copies of one kind), so the kinds
// are placed in code order and a partial board is known by the set of cells used and the cell
// (or the two cells) of the last kind, the latter only while the next kind is its neighbour in
// code. The layers are dense tables indexed by the rank of the set of cells among the sets of
// its size.
#pragma once

#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "solvers/exact/exact_layered.h"

namespace spandle {

// Every letter of `toPlace` (full stops and spaces aside, which are blacks) occurs once.
bool DistinctApplies(const std::string& toPlace);

// Every letter of `toPlace` occurs once or twice.
bool PairedApplies(const std::string& toPlace);

// The memory the count takes at its peak: two layers and the sums of the first.
size_t DistinctBytes(const TBoardrec& board, const std::string& toPlace, TRules rules);

// Counts every solution of `board` with `toPlace`, the letters still to place, each of them
// once or twice. The caller has checked that the letters fit into the blank cells. The surplus
// blank cells are black. TooLarge, before anything is built, when the peak passes the memory
// limit.
TLayeredResult DistinctCount(const TBoardrec& board, const std::string& toPlace, TRules rules,
                             TSearchControl& control, const TLayeredOptions& options = {});

}  // namespace spandle
