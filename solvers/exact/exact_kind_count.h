// Exact counting kind by kind, for letters with several copies. The kinds of letter are placed
// in code order, all copies of a kind at once: the copies of one kind must not clash with one
// another (touching, or in line under the row, column and diagonal rule), and under ConsecRule
// they must not touch the kind before when it is next in code. A partial board is therefore
// known by the set of cells used and, while the next kind is next in code, the free cells that
// the last kind touches. The layers are hash tables of those pairs, shared among threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_puzzle.h"

namespace spandle {

// Counts every solution of the puzzle, whose letters to place fit into the blank cells; the
// surplus blank cells are black. TooLarge as soon as the tables would pass the memory limit
// (bytes: what they then needed).
TLayeredResult KindCount(const TExactPuzzle& puzzle, TSearchControl& control,
                         const TLayeredOptions& options = {});

// One state of the layer before a kind: the cells used, the free cells the kind may not take
// (touched by the kind before, when next in code to it), and the ways to reach it.
using TKindStateSink = std::function<void(TCellMask used, TCellMask barred, std::uint64_t ways)>;

// Places kinds 0 to stop - 1 and gives every state of the layer before kind `stop`. A state
// stands for all its images under the `images` maps of the board (TBoardSymmetries and the
// identity) that keep every kind's cells, and its ways are those of all its images together.
// TooLarge past the memory bound, or when a state's ways pass 64 bits.
TLayeredResult KindLayer(const TExactPuzzle& puzzle, int stop, TSearchControl& control,
                         const TLayeredOptions& options, const TKindStateSink& sink, int& images);

}  // namespace spandle
