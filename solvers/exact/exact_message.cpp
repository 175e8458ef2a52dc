// The exact solver's texts: solution counts in digits and the check's verdict.
#include <algorithm>
#include <cctype>

#include "solvers/exact/exact_message.h"

namespace spandle {
namespace {

// Digits in groups of three, "1,234,567".
std::string Grouped(TSolutionCount count) {
  const std::string digits = CountToString(count);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string CountToString(TSolutionCount count) {
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(count % 10));
    count /= 10;
  } while (count > 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string CheckMessage(const TCountResult& result, const std::string& subject) {
  if (result.outcome == TSearchOutcome::Invalid || result.clash) return result.message;
  // The subject at the start of a sentence.
  std::string opening = subject;
  if (!opening.empty())
    opening[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(opening[0])));
  if (result.solutions > kCheckCeiling)
    return opening + " has more than " + Grouped(kCheckCeiling) + " solutions.";
  if (!result.complete) {
    // Stopped (or cut by a small limit) before the count was known.
    if (result.solutions == 0) return "The check was stopped before any solution was found.";
    return "The check was stopped; " + subject + " has at least " + Grouped(result.solutions) +
           (result.solutions == 1 ? " solution." : " solutions.");
  }
  if (result.solutions == 0) return opening + " has no solution.";
  if (result.solutions == 1) return opening + " has exactly one solution.";
  return opening + " has " + Grouped(result.solutions) + " solutions.";
}

}  // namespace spandle
