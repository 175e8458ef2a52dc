// Exact counting kind by kind, for letters with several copies. The kinds of letter are placed
// in code order, all copies of a kind at once: the copies of one kind must not clash with one
// another (touching, or in line under the row, column and diagonal rule), and under ConsecRule
// they must not touch the kind before when it is next in code. A partial board is therefore
// known by the set of cells used and, while the next kind is next in code, the free cells that
// the last kind touches. The layers are hash tables of those pairs, shared among threads.
#pragma once

#include <string>

#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_puzzle.h"

namespace spandle {

// Counts every solution of the puzzle, whose letters to place fit into the blank cells; the
// surplus blank cells are black. TooLarge as soon as the tables would pass the memory limit
// (bytes: what they then needed).
TLayeredResult KindCount(const TExactPuzzle& puzzle, TSearchControl& control,
                         const TLayeredOptions& options = {});

}  // namespace spandle
