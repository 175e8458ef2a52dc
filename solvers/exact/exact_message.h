// The exact solver's texts: solution counts in digits and the check's verdict.
#pragma once

#include <string>

#include "solvers/exact/exact_count.h"

namespace spandle {

// A count in decimal digits.
std::string CountToString(TSolutionCount count);

inline constexpr const char* kThisPuzzle = "this puzzle";

// Beyond this many solutions the check tells no more than that.
inline constexpr TSolutionCount kCheckCeiling = 1'000'000;

// "This puzzle has no solution.", "This puzzle has exactly one solution.",
// "This puzzle has N solutions." (beyond a million: "more than 1,000,000"). `subject` names
// what was counted, in lower case; the analysis message and the givens' clash stand as they are.
std::string CheckMessage(const TCountResult& result, const std::string& subject = kThisPuzzle);

}  // namespace spandle
