// spandle-solve's --method steps and --method level: the deduction path of a puzzle, one
// step a line, and its level.
#pragma once

#include <string>

#include "puzzle/puzzle.h"
#include "solvers/jobs/search_control.h"

namespace spandle::cli {

// The steps from the start, then "level: 2" (with `json`, one object a line and a last
// {"puzzle": ..., "level": ...}); with `levelOnly`, the level line alone.
std::string StepsReport(const std::string& name, const TPuzzle& puzzle, bool json, bool levelOnly,
                        TSearchControl& control);

}  // namespace spandle::cli
