// The text of a count's progress.
#include "solvers/jobs/count_progress.h"

#include <cstdio>

namespace spandle {
namespace {

std::string WithSeparators(std::int64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one before index
    // 1 (six left) and index 4 (three left). The sign test keeps -123456 from starting "-,".
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += ',';
    out += digits[i];
  }
  return out;
}

std::string Seconds(double ms) {
  char seconds[32];
  // Rounds to a tenth, so 2380 ms gives "2.4 s"; snprintf cuts longer text to fit the buffer.
  std::snprintf(seconds, sizeof seconds, "%.1f s", ms / 1000.0);
  return seconds;
}

}  // namespace

std::string SearchProgressText(std::int64_t steps, double elapsedMs) {
  return WithSeparators(steps) + " steps, " + Seconds(elapsedMs);
}

std::string CountProgressText(const TCountProgress& p) {
  return "layer " + std::to_string(p.layer) + " of " + std::to_string(p.layers) + " (" + p.scheme +
         "), " + WithSeparators(p.states) + " states, " + Seconds(p.elapsedMs);
}

}  // namespace spandle
