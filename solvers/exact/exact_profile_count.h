// Exact counting by a profile dynamic programme: the blank cells are decided one at a time in
// scan order, and every partial board that leaves the same remainder to fill is merged.
#pragma once

#include <cstddef>
#include <string>

#include "puzzle/rules.h"
#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_puzzle.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

// A count of every solution gives up once its two layers hold this much (8M states of some
// hundred bytes, both layers counted); a capped count at a quarter of it.
inline constexpr size_t kProfileMaxBytes = size_t{1} << 31;

// Whether the programme is worth trying: always without DiagRule; under DiagRule only while
// few letters have several copies to place, since each such letter's used lines stay in the
// state.
bool ProfileApplies(const std::string& toPlace, TRules rules);

// Counts every solution of the puzzle, whose letters to place fit into the blank cells; the
// surplus blank cells are black. TooLarge once the two layers held would pass the memory
// limit. The control and the progress sink are only ever called from the calling thread.
TLayeredResult ProfileCount(const TExactPuzzle& puzzle, TSearchControl& control,
                            const TLayeredOptions& options = {});

}  // namespace spandle
