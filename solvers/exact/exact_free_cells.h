// Open cells that no longer constrain one another: their boards are counted in closed form
// (copies distributed over groups of cells with the same candidates) instead of one by one.
#pragma once

#include <optional>

#include "solvers/exact/exact_count.h"
#include "solvers/exact/exact_model.h"

namespace spandle {

// Beyond this many different candidate sets the closed form costs more than branching.
inline constexpr size_t kMaxFreeGroups = 8;

// The number of ways to complete `state` when no two open cells can conflict any more;
// nothing when the open cells have too many different candidate sets.
std::optional<TSolutionCount> CountFreeCells(const TExactModel& model, const TExactState& state);

// Completes such a state with one of those ways; false when there is none.
bool FillFreeCells(const TExactModel& model, TExactState& state);

// n choose k for n up to the number of cells.
TSolutionCount Binomial(int n, int k);

}  // namespace spandle
