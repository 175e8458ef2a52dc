// Arrangement counts of the enumerator in extended precision.
#include "combinatorics/combo_count.h"

#include <cmath>

namespace spandle {

namespace {

// 2^63, the first value a signed 64-bit integer cannot hold; exact in long double.
constexpr long double kTwoTo63 = 9223372036854775808.0L;

// a + 0.5 truncated, or empty when the result would not fit.
std::optional<std::int64_t> RoundToInt64(long double a) {
  const long double x = a + 0.5L;
  if (!(x < kTwoTo63)) return std::nullopt;  // also catches infinities and NaN
  return static_cast<std::int64_t>(x);
}

}  // namespace

std::optional<std::int64_t> ComboBinomial(std::int64_t n, std::int64_t r) {
  if (n <= r) return 1;
  if (2 * r > n) r = n - r;
  long double a = 1.0L;
  for (std::int64_t i = 1; i <= r; ++i) {
    const std::int64_t m = n - i + 1;
    // The order of the operations decides the rounding, and with it the last digits of the
    // large counts: keep the integer quotient where it is exact, else divide then multiply.
    if (m % i == 0) {
      a = a * static_cast<long double>(m / i);
    } else {
      a = a / static_cast<long double>(i);
      a = a * static_cast<long double>(m);
    }
  }
  return RoundToInt64(a);
}

std::int64_t ComboFactorial(std::int64_t r) {
  if (r < 2 || r > 20) return 1;
  std::int64_t f = 1;
  for (std::int64_t i = 2; i <= r; ++i) f *= i;
  return f;
}

std::optional<std::int64_t> ComboPower(std::int64_t n, std::int64_t r) {
  const long double t = static_cast<long double>(r) * std::log(static_cast<long double>(n));
  if (t > 62.999999999L || t < 0.0L) return 1;
  return RoundToInt64(std::exp(t));
}

}  // namespace spandle
