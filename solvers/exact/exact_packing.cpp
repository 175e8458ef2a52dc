// The exact packing checks of a letter's copies, or of letters in a row of codes, in their places.
#include "solvers/exact/exact_packing.h"

#include <bit>
#include <utility>

namespace spandle {
namespace {

// Beyond this many steps in one check it gives up and lets the search go on: the check only
// prunes, so giving up never changes a count.
constexpr std::int64_t kMaxSteps = 1 << 14;
constexpr int kMemoBits = 15;
constexpr std::uint64_t kAnswer = std::uint64_t{1} << 63;

}  // namespace

TPackingCheck::TPackingCheck(const TExactModel& model) : model_(model) {
  for (int v = 0; v < model.Vars(); ++v) {
    const TCellMask bit = TCellMask{1} << v;
    touch_[v] = bit | (model.ConsecRule() ? model.Touch(v) : 0);
    self_[v] = touch_[v] | (model.DiagRule() ? model.Line(v) : 0);
  }
}

// The search's hottest call: its speed swung by a quarter with where the linker happened to put
// it, so it starts on a cache line of its own.
__attribute__((aligned(64))) bool TPackingCheck::Fits(const TExactState& state) {
  if (!model_.ConsecRule() && !model_.DiagRule()) return true;
  const auto places = [&](int t) { return state.left[t] ? state.cand[t] & state.open : 0; };
  // Made on first use: most puzzles are decided before any check.
  if (memo_.empty()) {
    memo_.assign(size_t{1} << kMemoBits, 0);
    memo3_.assign(size_t{1} << kMemoBits, {0, 0});
  }
  const auto check = [&](TCellMask a, int ka, TCellMask b, int kb) {
    steps_ = kMaxSteps;
    gaveUp_ = false;
    return Pack(a, ka, b, kb);
  };
  // A letter checked with a neighbour in code is checked alone as well.
  TTypeMask paired = 0;
  for (int i = 0; i < model_.ConsecPairCount(); ++i) {
    const auto [a, b] = model_.ConsecPair(i);
    if (!state.left[a] || !state.left[b]) continue;
    if (!check(places(a), state.left[a], places(b), state.left[b])) return false;
    paired |= TTypeMask{1} << a | TTypeMask{1} << b;
  }
  for (int t = 0; t < model_.Types(); ++t)
    if (t != model_.BlackType() && state.left[t] >= 2 && !(paired >> t & 1) &&
        !check(places(t), state.left[t], 0, 0))
      return false;
  // Three letters in a row of codes, each with copies left.
  for (int i = 0; i + 1 < model_.ConsecPairCount(); ++i) {
    const auto [a, b] = model_.ConsecPair(i);
    const auto [b2, c] = model_.ConsecPair(i + 1);
    if (b2 != b || !state.left[a] || !state.left[b] || !state.left[c]) continue;
    steps_ = kMaxSteps;
    gaveUp_ = false;
    if (!Pack3(places(a), state.left[a], places(b), state.left[b], places(c), state.left[c]))
      return false;
  }
  return true;
}

bool TPackingCheck::Pack3(TCellMask a, int ka, TCellMask b, int kb, TCellMask c, int kc) {
  if (ka == 0) return Pack(b, kb, c, kc);
  if (Bits(a) < ka || Bits(b) < kb) return false;
  if (--steps_ < 0) {
    gaveUp_ = true;
    return true;
  }
  const std::uint64_t key =
      std::uint64_t{a} | std::uint64_t{b} << 25 | std::uint64_t(ka) << 50 | std::uint64_t(kb) << 56;
  const std::uint64_t rest = std::uint64_t{c} | std::uint64_t(kc) << 25;
  auto& slot =
      memo3_[((key ^ rest * 0xBF58476D1CE4E5B9ull) * 0x9E3779B97F4A7C15ull) >> (64 - kMemoBits)];
  if ((slot[0] & ~kAnswer) == key && slot[1] == rest) return slot[0] & kAnswer;
  const int v = std::countr_zero(a);
  const TCellMask bit = TCellMask{1} << v;
  const bool fits = Pack3(a & ~self_[v], ka - 1, b & ~touch_[v], kb, c & ~bit, kc) ||
                    Pack3(a & ~bit, ka, b, kb, c, kc);
  if (!gaveUp_) slot = {key | (fits ? kAnswer : 0), rest};
  return fits;
}

bool TPackingCheck::Pack(TCellMask a, int ka, TCellMask b, int kb) {
  if (ka == 0) {
    std::swap(a, b);
    std::swap(ka, kb);
    b = 0;
  }
  if (ka == 0) return true;
  if (Bits(a) < ka || Bits(b) < kb) return false;
  if (ka == 1 && kb == 0) return true;
  if (--steps_ < 0) {
    gaveUp_ = true;
    return true;
  }
  // 25 bits per cell set, 7 per count of copies: 64 bits less the answer's.
  const std::uint64_t key =
      std::uint64_t{a} | std::uint64_t{b} << 25 | std::uint64_t(ka) << 50 | std::uint64_t(kb) << 56;
  std::uint64_t& slot = memo_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kMemoBits)];
  if ((slot & ~kAnswer) == key) return slot & kAnswer;
  const int v = std::countr_zero(a);
  const TCellMask bit = TCellMask{1} << v;
  const bool fits = Pack(a & ~self_[v], ka - 1, b & ~touch_[v], kb) || Pack(a & ~bit, ka, b, kb);
  if (!gaveUp_) slot = key | (fits ? kAnswer : 0);
  return fits;
}

}  // namespace spandle
