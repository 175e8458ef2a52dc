// Solutions beside a solution: its mirror images and turns, and boards that differ from it by
// two cells swapped. A puzzle with more than one solution often has its second one there,
// where a search can take thousands of nodes to come upon it.
#pragma once

#include <optional>

#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_symmetry.h"

namespace spandle {

// A solution of the model other than `solution` (every variable filled) that differs from it
// in two variables, if there is one.
std::optional<TExactState> NearbySolution(const TExactModel& model, const TExactState& solution);

// A solution of the model other than `solution` that is its image under one of the board's
// maps, if there is one. On a board that its maps keep (no givens, or givens placed alike) a
// solution's image is nearly always another solution.
std::optional<TExactState> MirroredSolution(const TExactModel& model, const TBoardSymmetries& maps,
                                            const TExactState& solution);

}  // namespace spandle
