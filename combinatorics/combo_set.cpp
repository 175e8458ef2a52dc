// TComboSet setup: limits on N and R, the initial state of each kind, the count and the
// start of ComboRank; also the program-wide rank and the shared instance.
#include "combinatorics/combo_set.h"

#include <cstring>
#include <limits>

#include "combinatorics/combo_count.h"

namespace spandle {

std::int64_t ComboRank = 0;
TComboSet SharedComboSet;

namespace {

constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max();

bool IsPlainCombination(std::uint8_t kind) {
  return kind == kCombinationsUp || kind == kCombinationsDown || kind == kCoLexCombinationsUp ||
         kind == kCoLexCombinationsDown;
}

bool HasRepetition(std::uint8_t kind) {
  return kind >= kRepPermutationsUp && kind <= kRepCombinationsDown;
}

bool IsDescending(std::uint8_t kind) {
  return kind == kCombinationsDown || kind == kPermutationsDown || kind == kCoLexCombinationsDown ||
         kind == kRepPermutationsDown || kind == kRepCombinationsDown;
}

}  // namespace

const char* TComboSet::Setup(std::uint16_t r, std::uint16_t n, std::uint8_t kind) {
  N = n;
  if (N == 0) {
    N = 1;
  } else if (N > kComboCapacity && !IsPlainCombination(kind)) {
    N = kComboCapacity;
  }
  R = r;
  if (R == 0) {
    R = 1;
  } else if (!HasRepetition(kind) && R > N) {
    R = N;
  }
  Kind = kind;
  std::memset(Used, 0, sizeof Used);
  std::memset(Selected, 0, sizeof Selected);
  AllInUse = false;
  Finished = false;

  if (R > kComboCapacity) {
    // Nothing to enumerate: Count 0, rank 0, and every Next returns false.
    N = 0;
    R = 0;
    Count = 0;
    ComboRank = 0;
    Finished = true;
    return kComboCapacityMessage;
  }

  WriteInitialState();
  const char* message = ComputeCount();
  if (IsDescending(Kind)) {
    // A saturated count has no successor; the rank then starts at the saturated value.
    ComboRank = Count == kSaturated ? kSaturated : Count + 1;
  } else {
    ComboRank = 0;
  }
  if (Kind > kRepCombinationsDown) Finished = true;
  return message;
}

void TComboSet::WriteInitialState() {
  const std::int64_t n = N;
  const std::int64_t r = R;
  std::int64_t* s = Selected;
  switch (Kind) {
    case kPermutationsUp:
      // Position 1 holds 0 and the rest count down from N, all flagged: the first call walks
      // back to position 1, where item 1 is free.
      Used[0] = 1;
      for (std::int64_t j = 2; j <= r; ++j) {
        s[j] = n - j + 2;
        Used[s[j]] = 1;
      }
      break;
    case kCombinationsDown:
      for (std::int64_t j = 1; j < r; ++j) s[j] = n - r + j;
      s[r] = n + 1;
      break;
    case kPermutationsDown:
      for (std::int64_t j = 1; j < r; ++j) {
        s[j] = n - j + 1;
        Used[s[j]] = 1;
      }
      s[r] = n + 1;
      break;
    case kCoLexCombinationsUp:
      for (std::int64_t j = 1; j < r; ++j) s[j] = j - 1;
      s[r] = r - 1;
      break;
    case kCoLexCombinationsDown:
      for (std::int64_t j = 1; j < r; ++j) s[j] = j;
      s[r] = n + 1;
      break;
    case kRepPermutationsUp:
    case kRepPermutationsUp2:
    case kRepCombinationsUp:
    case kRepCombinationsUp2:
      for (std::int64_t j = 1; j < r; ++j) s[j] = 1;
      s[r] = 0;
      break;
    case kRepPermutationsDown:
    case kRepCombinationsDown:
      for (std::int64_t j = 1; j < r; ++j) s[j] = n;
      s[r] = n + 1;
      break;
    default:  // kind 0, and the unknown kinds, which never move from it
      for (std::int64_t j = 1; j < r; ++j) s[j] = j;
      s[r] = r - 1;
      break;
  }
}

// Counts that reach 2^63 saturate to INT64_MAX, except the binomial part of kinds 1 and 3,
// which ends the enumeration with the capacity message.
const char* TComboSet::ComputeCount() {
  switch (Kind) {
    case kCombinationsUp:
    case kCombinationsDown:
    case kCoLexCombinationsUp:
    case kCoLexCombinationsDown: Count = ComboBinomial(N, R).value_or(kSaturated); return nullptr;
    case kPermutationsUp:
    case kPermutationsDown: {
      const std::optional<std::int64_t> c = ComboBinomial(N, R);
      if (!c) {
        N = 0;
        R = 0;
        Count = 0;
        Finished = true;
        return kComboCapacityMessage;
      }
      std::int64_t product = 0;
      Count = __builtin_mul_overflow(ComboFactorial(R), *c, &product) ? kSaturated : product;
      return nullptr;
    }
    case kRepPermutationsUp:
    case kRepPermutationsUp2:
    case kRepPermutationsDown: Count = ComboPower(N, R).value_or(kSaturated); return nullptr;
    case kRepCombinationsUp:
    case kRepCombinationsUp2:
    case kRepCombinationsDown:
      Count = ComboBinomial(static_cast<std::int64_t>(N) + R - 1, R).value_or(kSaturated);
      return nullptr;
    default: Count = 0; return nullptr;
  }
}

}  // namespace spandle
