// TComboSet::Next: the successor rule of each kind, working in place on Selected (and, in
// kinds 1 and 3, on the in-use flags Used), and the move of ComboRank.
#include "combinatorics/combo_set.h"

namespace spandle {

// Everything but the inline step of Next: the other kinds, the first step of kind 1, and
// the end of kind 1 with R = N.
bool TComboSet::NextStep() {
  if (AllInUse) {  // the inline step found no position to raise: the last one is out
    ++ComboRank;
    AllInUse = false;
    Finished = true;
    return false;
  }
  if (Kind > kRepCombinationsDown) return false;  // unknown kind: the rank stays
  const bool ascending = Kind == kCombinationsUp || Kind == kPermutationsUp ||
                         Kind == kCoLexCombinationsUp || Kind == kRepPermutationsUp ||
                         Kind == kRepPermutationsUp2 || Kind == kRepCombinationsUp ||
                         Kind == kRepCombinationsUp2;
  ComboRank += ascending ? 1 : -1;
  if (Finished) return false;

  bool yielded = false;
  Changed = 1;  // the out-of-line rules may rewrite any position
  switch (Kind) {
    case kCombinationsUp: yielded = NextCombinationsUp(); break;
    case kPermutationsUp:
      yielded = NextPermutationsUp();
      AllInUse = yielded && R == N && R >= 2;
      break;
    case kCombinationsDown: yielded = NextCombinationsDown(); break;
    case kPermutationsDown: yielded = NextPermutationsDown(); break;
    case kCoLexCombinationsUp: yielded = NextCoLexUp(); break;
    case kCoLexCombinationsDown: yielded = NextCoLexDown(); break;
    case kRepPermutationsUp:
    case kRepPermutationsUp2: yielded = NextRepPermutationsUp(); break;
    case kRepPermutationsDown: yielded = NextRepPermutationsDown(); break;
    case kRepCombinationsUp:
    case kRepCombinationsUp2: yielded = NextRepCombinationsUp(); break;
    default: yielded = NextRepCombinationsDown(); break;
  }
  if (!yielded) Finished = true;
  return yielded;
}

// Kind 1. An item can replace the one at position i when it is larger and either free or
// held further right; so the walk back only needs the largest such item seen so far,
// starting from the largest free one. Nothing is touched when the walk finds no position,
// which keeps the last arrangement and its flags as they are.
bool TComboSet::NextPermutationsUp() {
  const std::int64_t n = N;
  const std::int64_t r = R;
  std::int64_t* s = Selected;
  std::int64_t* u = Used;
  std::int64_t best = n;
  while (best > 0 && u[best] == 1) --best;
  std::int64_t i = r;
  while (i >= 1 && s[i] > best) {
    best = s[i];
    --i;
  }
  if (i == 0) return false;
  for (std::int64_t j = i; j <= r; ++j) u[s[j]] = 0;
  std::int64_t c = s[i] + 1;
  while (u[c] == 1) ++c;
  s[i] = c;
  u[c] = 1;
  c = 1;
  for (std::int64_t j = i + 1; j <= r; ++j) {
    while (u[c] == 1) ++c;
    s[j] = c;
    u[c] = 1;
    ++c;
  }
  return true;
}

// Kind 3, the mirror of kind 1: the walk back keeps the smallest item that could replace
// the one at position i, starting from the smallest free one (N + 1 when none is free).
bool TComboSet::NextPermutationsDown() {
  const std::int64_t n = N;
  const std::int64_t r = R;
  std::int64_t* s = Selected;
  std::int64_t* u = Used;
  std::int64_t best = 1;
  while (best <= n && u[best] == 1) ++best;
  std::int64_t i = r;
  while (i >= 1 && s[i] < best) {
    best = s[i];
    --i;
  }
  if (i == 0) return false;
  for (std::int64_t j = i; j <= r; ++j) u[s[j]] = 0;
  std::int64_t c = s[i] - 1;
  while (u[c] == 1) --c;
  s[i] = c;
  u[c] = 1;
  c = n;
  for (std::int64_t j = i + 1; j <= r; ++j) {
    while (u[c] == 1) --c;
    s[j] = c;
    u[c] = 1;
    --c;
  }
  return true;
}

bool TComboSet::NextCombinationsUp() {
  std::int64_t* s = Selected;
  const std::int64_t n = N;
  const std::int64_t r = R;
  if (s[r] < n) {
    ++s[r];
    return true;
  }
  if (s[1] > n - r) return false;
  std::int64_t i = r;
  while (s[i] - s[i - 1] == 1) --i;
  ++s[i - 1];
  for (std::int64_t j = i; j <= r; ++j) s[j] = s[j - 1] + 1;
  return true;
}

bool TComboSet::NextCombinationsDown() {
  std::int64_t* s = Selected;
  const std::int64_t n = N;
  const std::int64_t r = R;
  std::int64_t i = r;
  while (i >= 1 && s[i] - s[i - 1] == 1) --i;
  if (i == 0) return false;
  --s[i];
  for (std::int64_t j = i + 1; j <= r; ++j) s[j] = n - r + j;
  return true;
}

bool TComboSet::NextCoLexUp() {
  std::int64_t* s = Selected;
  const std::int64_t r = R;
  if (s[1] > N - r) return false;
  std::int64_t i = 1;
  while (i < r && s[i + 1] - s[i] == 1) {
    s[i] = i;
    ++i;
  }
  ++s[i];
  return true;
}

bool TComboSet::NextCoLexDown() {
  std::int64_t* s = Selected;
  const std::int64_t r = R;
  if (s[r] <= r) return false;
  std::int64_t i = 1;
  while (s[i] == i) ++i;
  --s[i];
  for (std::int64_t j = i - 1; j >= 1; --j) s[j] = s[j + 1] - 1;
  return true;
}

bool TComboSet::NextRepPermutationsUp() {
  std::int64_t* s = Selected;
  const std::int64_t r = R;
  if (s[r] < N) {
    ++s[r];
    return true;
  }
  std::int64_t i = r;
  while (s[i] == s[i - 1]) --i;
  if (i == 1) return false;
  ++s[i - 1];
  for (std::int64_t j = i; j <= r; ++j) s[j] = 1;
  return true;
}

bool TComboSet::NextRepPermutationsDown() {
  std::int64_t* s = Selected;
  const std::int64_t r = R;
  if (s[r] > 1) {
    --s[r];
    return true;
  }
  std::int64_t i = r;
  while (s[i] == s[i - 1]) --i;
  if (i == 1) return false;
  --s[i - 1];
  for (std::int64_t j = i; j <= r; ++j) s[j] = N;
  return true;
}

bool TComboSet::NextRepCombinationsUp() {
  std::int64_t* s = Selected;
  const std::int64_t r = R;
  if (s[r] < N) {
    ++s[r];
    return true;
  }
  if (s[1] >= N) return false;
  std::int64_t i = r;
  while (s[i] == s[i - 1]) --i;
  ++s[i - 1];
  for (std::int64_t j = i; j <= r; ++j) s[j] = s[i - 1];
  return true;
}

bool TComboSet::NextRepCombinationsDown() {
  std::int64_t* s = Selected;
  const std::int64_t r = R;
  std::int64_t i = r;
  while (s[i] == s[i - 1]) --i;
  if (i == 1 && s[1] <= 1) return false;
  --s[i];
  for (std::int64_t j = i + 1; j <= r; ++j) s[j] = N;
  return true;
}

}  // namespace spandle
