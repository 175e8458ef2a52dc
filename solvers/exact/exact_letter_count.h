// Exact counting when every letter to place is a kind of its own, or of two copies. Two kinds
// clash only when they are next in code and touch (identical letters, the only ones the row,
// column and diagonal rule keeps apart, never meet but as the two copies of one kind), so the kinds
// are placed in code order and a partial board is known by the set of cells used and the cell
// (or the two cells) of the last kind, the latter only while the next kind is its neighbour in
// code. The layers are dense tables indexed by the rank of the set of cells among the sets of
// its size.
#pragma once

#include <string>

#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_puzzle.h"

namespace spandle {

// Every letter of `toPlace` (full stops and spaces aside, which are blacks) occurs once.
bool DistinctApplies(const std::string& toPlace);

// Every letter of `toPlace` occurs once or twice.
bool PairedApplies(const std::string& toPlace);

// The memory the count takes at its peak: two layers and the sums of the first.
size_t LetterCountBytes(const TExactPuzzle& puzzle);

// Counts every solution of the puzzle, whose letters to place come each once or twice and fit
// into the blank cells; the surplus blank cells are black. TooLarge, before anything is
// built, when the peak passes the memory limit.
TLayeredResult LetterCount(const TExactPuzzle& puzzle, TSearchControl& control,
                           const TLayeredOptions& options = {});

}  // namespace spandle
