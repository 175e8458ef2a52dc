// Exact counting from both ends of the code order, for many kinds next in code under the line
// rule: the kinds before a middle kind are placed kind by kind from the first, the kinds after
// it from the last, and the two halves' partial boards meet on the middle kind. Under the line
// rule each half stops short of the layers where the whole count's states are most.
#pragma once

#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_puzzle.h"

namespace spandle {

// Whether the meeting suits the puzzle: the line rule, kinds next in code, and enough kinds
// that the halves are well short of the whole.
bool MeetSuits(const TExactPuzzle& puzzle);

// Counts every solution of the puzzle, whose letters to place fit into the blank cells; the
// surplus blank cells are black. TooLarge when the halves or the meeting's tables would pass
// the memory limit, or their counts 64 bits.
TLayeredResult MeetCount(const TExactPuzzle& puzzle, TSearchControl& control,
                         const TLayeredOptions& options = {});

}  // namespace spandle
