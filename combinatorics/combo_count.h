// Arrangement counts of the enumerator, computed in extended precision (long double, a
// 64-bit significand on x86-64) and rounded by adding 0.5 and truncating.
#pragma once

#include <cstdint>
#include <optional>

namespace spandle {

// Binomial coefficient C(n, r) as the enumerator computes it: 1 when n <= r, otherwise a
// running product in extended precision. Empty when the rounded value reaches 2^63.
std::optional<std::int64_t> ComboBinomial(std::int64_t n, std::int64_t r);

// R! for R from 2 to 20; 1 for R = 0, R = 1 and every R above 20.
std::int64_t ComboFactorial(std::int64_t r);

// N^R through e^(R ln N): 1 when R ln N is above 62.999999999 or below 0. Empty when the
// rounded value reaches 2^63.
std::optional<std::int64_t> ComboPower(std::int64_t n, std::int64_t r);

}  // namespace spandle
