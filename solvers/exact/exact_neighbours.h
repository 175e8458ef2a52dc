// Solutions beside a solution: boards that differ from it by two cells swapped. A puzzle with
// more than one solution often has its second one there, where a search can take thousands of
// nodes to come upon it.
#pragma once

#include <optional>

#include "solvers/exact/exact_model.h"

namespace spandle {

// A solution of the model other than `solution` (every variable filled) that differs from it
// in two variables, if there is one.
std::optional<TExactState> NearbySolution(const TExactModel& model, const TExactState& solution);

}  // namespace spandle
