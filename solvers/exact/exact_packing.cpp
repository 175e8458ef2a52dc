// The exact packing checks of a letter's copies, or of letters in a row of codes, in their places.
#include "solvers/exact/exact_packing.h"

#include <bit>
#include <utility>

#include "solvers/jobs/popcount_clones.h"

namespace spandle {
namespace {

// Beyond this many steps in one check it gives up and lets the search go on: the check only
// prunes, so giving up never changes a count.
constexpr std::int64_t kMaxSteps = 1 << 14;
// The memos start small and grow once some places are stored: zeroing the large ones for
// every count took ten times as long as deciding a small puzzle does. They stop at 2^14 slots
// (384 KB in all): twice that saved some 3 per cent of the steps and took 5 to 10 per cent more
// time, the memos then crowding the table out of the cache.
constexpr int kFirstMemoBits = 10;
constexpr int kMaxMemoBits = 14;

// 25 bits per cell set, six or more per count of copies (at most 25), and in the top bit whether
// the letters are two apart in code (a letter alone is the same either way).
std::uint64_t PairKey(TCellMask a, int ka, TCellMask b, int kb, bool apart = false) {
  return std::uint64_t{a} | std::uint64_t{b} << 25 | std::uint64_t(ka) << 50 |
         std::uint64_t(kb) << 56 | std::uint64_t{apart && kb > 0} << 63;
}

// Marks the remembered places of a check of three letters laid from the middle one.
constexpr std::uint64_t kFromMiddle = std::uint64_t{1} << 40;

// Whether enough of a witness's cells are still places: `ka` of them in `a`, and so on.
bool Holds(TCellMask wa, TCellMask a, int ka) { return Bits(wa & a) >= ka; }

}  // namespace

TPackingCheck::TPackingCheck(const TExactModel& model) : model_(model) {
  for (int v = 0; v < model.Vars(); ++v) {
    const TCellMask bit = TCellMask{1} << v;
    touch_[v] = bit | (model.ConsecRule() ? model.Touch(v) : 0);
    self_[v] = touch_[v] | (model.DiagRule() ? model.Line(v) : 0);
  }
  for (int i = 0; i + 1 < model.ConsecPairCount(); ++i) {
    const auto [a, b] = model.ConsecPair(i);
    const auto [b2, c] = model.ConsecPair(i + 1);
    if (b2 != b) continue;
    for (const int t : {a, b, c}) hintRuns_[t][hintRunCount_[t]++] = std::uint8_t(runCount_);
    runs_[runCount_++] = {a, b, c, std::uint8_t(i)};
  }
}

SPANDLE_POPCOUNT_CLONES bool TPackingCheck::Hints(const TExactState& state, int t, int var) const {
  const auto places = [&](int u) { return state.cand[u] & state.open; };
  for (int i = 0; i < hintRunCount_[t]; ++i) {
    const auto [a, b, c, pair] = runs_[hintRuns_[t][i]];
    // The oldest witness that still fits: the layout that has lasted longest. A letter of the
    // three with no copies left fits anywhere.
    const TWitnesses& w = triples_[pair];
    for (int k = 0; k < kKept; ++k) {
      const TWitness x = w.Kept((w.next + k) % kKept);
      if (Holds(x.a, places(a), state.left[a]) && Holds(x.b, places(b), state.left[b]) &&
          Holds(x.c, places(c), state.left[c])) {
        if ((t == a ? x.a : t == b ? x.b : x.c) >> var & 1) return true;
        break;
      }
    }
  }
  return false;
}

void TPackingCheck::MakeMemos(int bits) {
  // What they held goes into the new slots: the memos only save steps, so a slot that two old
  // entries share keeps one of them.
  const std::vector<std::uint64_t> pairs = std::move(memo_);
  const std::vector<std::array<std::uint64_t, 2>> triples = std::move(memo3_);
  memoShift_ = 64 - bits;
  memo_.assign(size_t{1} << bits, 0);
  memo3_.assign(size_t{1} << bits, {0, 0});
  for (const std::uint64_t key : pairs)
    if (key) memo_[MemoIndex(key)] = key;
  for (const auto& entry : triples)
    if (entry[0]) memo3_[Memo3Index(entry[0], entry[1])] = entry;
  remembered_ = 0;
}

SPANDLE_POPCOUNT_CLONES bool TPackingCheck::TWitnesses::Hold(TCellMask pa, int ka, TCellMask pb,
                                                             int kb, TCellMask pc, int kc) {
  // The one that held last holds again in more than half the checks of the hard set's searches;
  // failing that, all of them at once, the bits of each lane counted side by side.
  if (HoldsLast(pa, ka, pb, kb, pc, kc)) return true;
  // (The lanes go by reference: passed by value they would change the calling convention
  // between the builds for each processor.)
  const auto atLeast = [](TLanes& x, int k) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    x = x + (x >> 8);
    x = (x + (x >> 16)) & 0x3Fu;
    x = x >= static_cast<TCellMask>(k);
  };
  TLanes held = a & pa, inB = b & pb, inC = c & pc;
  atLeast(held, ka);
  atLeast(inB, kb);
  atLeast(inC, kc);
  held &= inB & inC;
  for (int i = 0; i < kKept; ++i)
    if (held[i]) {
      last = i;
      return true;
    }
  return false;
}

SPANDLE_POPCOUNT_CLONES bool TPackingCheck::CheckPair(TWitnesses& w, TCellMask a, int ka,
                                                      TCellMask b, int kb) {
  if (w.Hold(a, ka, b, kb)) return true;
  steps_ = kMaxSteps;
  gaveUp_ = false;
  TWitness found;
  // The letter with fewer places a copy is laid first: fewer ways to try.
  if (kb > 0 && Bits(b) * ka < Bits(a) * kb) {
    if (!Pack(b, kb, a, ka, found.b, found.a)) return false;
  } else if (!Pack(a, ka, b, kb, found.a, found.b)) {
    return false;
  }
  if (!gaveUp_) w.Add(found);
  return true;
}

// The search's hottest call: its speed swung by a quarter with where the linker happened to put
// it, so it starts on a cache line of its own.
SPANDLE_POPCOUNT_CLONES __attribute__((aligned(64))) bool TPackingCheck::Fits(
    const TExactState& state) {
  if (!model_.ConsecRule() && !model_.DiagRule()) return true;
  const auto places = [&](int t) { return state.cand[t] & state.open; };  // of a letter left
  const auto all = [&](TTypeMask types) { return (state.some & types) == types; };
  // Made on first use: most puzzles are decided before any check.
  if (memo_.empty()) {
    MakeMemos(kFirstMemoBits);
  } else if (memoShift_ > 64 - kMaxMemoBits && remembered_ > memo_.size()) {
    MakeMemos(kMaxMemoBits);
  }
  // Three letters in a row of codes, each with copies left, come first: a placing of the three
  // places each two of them next in code, so a pair in a run whose check passed needs no
  // check of its own. Under both rules most pairs are in such runs: with the runs first, the
  // hard set's searches took a tenth fewer instructions for the same nodes.
  TTypeMask checkedPairs = 0;
  foundCount_ = 0;
  for (int k = 0; k < runCount_; ++k) {
    const int r = k == 0 ? failedRun_ : k <= failedRun_ ? k - 1 : k;
    const auto [a, b, c, pair] = runs_[r];
    if (!all(TTypeMask{1} << a | TTypeMask{1} << b | TTypeMask{1} << c)) continue;
    // The witness that held last holds again in more than half the checks: tested here, with
    // no call.
    const TCellMask pa = places(a), pb = places(b), pc = places(c);
    const int ka = state.left[a], kb = state.left[b], kc = state.left[c];
    if (triples_[pair].HoldsLast(pa, ka, pb, kb, pc, kc)) {
      checkedPairs |= TTypeMask{3} << pair;
      continue;
    }
    if (!CheckTriple(pair, pa, ka, pb, kb, pc, kc)) {
      failedRun_ = r;
      return false;
    }
    if (!gaveUp_) checkedPairs |= TTypeMask{3} << pair;
  }
  // A letter checked with a neighbour in code is checked alone as well.
  TTypeMask paired = 0;
  for (int i = 0; i < model_.ConsecPairCount(); ++i) {
    const auto [a, b] = model_.ConsecPair(i);
    const TTypeMask both = TTypeMask{1} << a | TTypeMask{1} << b;
    if (!all(both)) continue;
    paired |= both;
    if (!(checkedPairs >> i & 1) &&
        !CheckPair(pairs_[i], places(a), state.left[a], places(b), state.left[b]))
      return false;
  }
  for (TTypeMask m = model_.LettersLeft(state) & ~paired; m; m &= m - 1) {
    const int t = std::countr_zero(m);
    if (state.left[t] >= 2 && !CheckPair(singles_[t], places(t), state.left[t], 0, 0)) return false;
  }
  for (int i = 0; i < foundCount_; ++i) triples_[found_[i].pair].Add(found_[i].witness);
  return true;
}

SPANDLE_POPCOUNT_CLONES bool TPackingCheck::CheckTriple(int pair, TCellMask a, int ka, TCellMask b,
                                                        int kb, TCellMask c, int kc) {
  gaveUp_ = false;
  if (triples_[pair].Hold(a, ka, b, kb, c, kc)) return true;
  steps_ = kMaxSteps;
  // The letter with the fewest places a copy is laid first: fewer ways to try. That is the
  // middle one where it has no more places a copy than either end letter (each of its copies
  // then shuts both others out of the cells around it); else, and once the middle one is
  // placed, the end letter with fewer.
  TWitness found;
  const bool fromMiddle = Bits(b) * ka <= Bits(a) * kb && Bits(b) * kc <= Bits(c) * kb;
  const bool swapped = Bits(c) * ka < Bits(a) * kc;
  if (swapped) {
    std::swap(a, c);
    std::swap(ka, kc);
  }
  if (!(fromMiddle ? Pack3FromMiddle(a, ka, b, kb, c, kc, found)
                   : Pack3FromEnd(a, ka, b, kb, c, kc, found)))
    return false;
  if (swapped) std::swap(found.a, found.c);
  if (!gaveUp_) found_[foundCount_++] = {std::uint8_t(pair), found};
  return true;
}

// Only places too tight are remembered: a check that passes is retraced along its witness,
// which is quick, since the branches that failed on the way are remembered. The branches that
// leave a cell out are a loop, not calls, and once the loop fails only the places it began
// with are remembered: those of its later rounds are met again far less often, and kept as
// well they crowded the memos (the hard set took a twentieth more instructions). A check
// that gives up passes all the way up, so a branch that fails never follows one that gave up.
SPANDLE_POPCOUNT_CLONES bool TPackingCheck::Pack3FromMiddle(TCellMask a, int ka, TCellMask b,
                                                            int kb, TCellMask c, int kc,
                                                            TWitness& w) {
  if (kb == 0) return Pack(a, ka, c, kc, w.a, w.c, true);
  // Keyed by the middle letter's places first, and told apart from the keys of Pack3FromEnd,
  // which shares the memo.
  const std::uint64_t rest = std::uint64_t{c} | std::uint64_t(kc) << 25 | kFromMiddle;
  std::array<std::uint64_t, 2>* failed = nullptr;
  std::uint64_t failedKey = 0;
  for (;;) {
    if (Bits(b) < kb) break;
    if (--steps_ < 0) {
      gaveUp_ = true;
      return true;
    }
    const std::uint64_t key = PairKey(b, kb, a, ka);
    auto& slot = memo3_[Memo3Index(key, rest)];
    if (slot[0] == key && slot[1] == rest) break;
    const int v = std::countr_zero(b);
    const TCellMask bit = TCellMask{1} << v;
    const TCellMask nextB = b & ~self_[v], nextA = a & ~touch_[v], nextC = c & ~touch_[v];
    // The end letters' copies stand in cells of their own as well. The tests are taken
    // together, not one by one: which of them fails is hard to foresee.
    const unsigned room = unsigned{Bits(nextB) >= kb - 1} & unsigned{Bits(nextA) >= ka} &
                          unsigned{Bits(nextC) >= kc} & unsigned{Bits(nextA | nextC) >= ka + kc};
    if (room && Pack3FromMiddle(nextA, ka, nextB, kb - 1, nextC, kc, w)) {
      w.b |= bit;
      return true;
    }
    if (!failed) {
      failed = &slot;
      failedKey = key;
    }
    b &= ~bit;
  }
  if (failed) {
    *failed = {failedKey, rest};
    ++remembered_;
  }
  return false;
}

SPANDLE_POPCOUNT_CLONES bool TPackingCheck::Pack3FromEnd(TCellMask a, int ka, TCellMask b, int kb,
                                                         TCellMask c, int kc, TWitness& w) {
  if (ka == 0) return Pack(b, kb, c, kc, w.b, w.c);
  const std::uint64_t rest = std::uint64_t{c} | std::uint64_t(kc) << 25;
  std::array<std::uint64_t, 2>* failed = nullptr;
  std::uint64_t failedKey = 0;
  for (;;) {
    if (Bits(a) < ka || Bits(b) < kb) break;
    if (--steps_ < 0) {
      gaveUp_ = true;
      return true;
    }
    const std::uint64_t key = PairKey(a, ka, b, kb);
    auto& slot = memo3_[Memo3Index(key, rest)];
    if (slot[0] == key && slot[1] == rest) break;
    const int v = std::countr_zero(a);
    const TCellMask bit = TCellMask{1} << v;
    const TCellMask nextA = a & ~self_[v], nextB = b & ~touch_[v], nextC = c & ~bit;
    if (Bits(nextA) >= ka - 1 && Bits(nextB) >= kb && Bits(nextC) >= kc &&
        Pack3FromEnd(nextA, ka - 1, nextB, kb, nextC, kc, w)) {
      w.a |= bit;
      return true;
    }
    if (!failed) {
      failed = &slot;
      failedKey = key;
    }
    a &= ~bit;
  }
  if (failed) {
    *failed = {failedKey, rest};
    ++remembered_;
  }
  return false;
}

SPANDLE_POPCOUNT_CLONES bool TPackingCheck::Pack(TCellMask a, int ka, TCellMask b, int kb,
                                                 TCellMask& wa, TCellMask& wb, bool apart) {
  // The cells a copy of the first letter shuts the second out of.
  const auto shut = [&](int v) { return apart ? TCellMask{1} << v : touch_[v]; };
  // With the first letter placed, the second is laid alone in its place.
  TCellMask none = 0;
  TCellMask* firstCells = &wa;
  TCellMask* secondCells = &wb;
  if (ka == 0) {
    if (kb == 0) return true;
    a = std::exchange(b, 0);
    ka = std::exchange(kb, 0);
    firstCells = &wb;
    secondCells = &none;
  }
  std::uint64_t* failed = nullptr;
  std::uint64_t failedKey = 0;
  for (;;) {
    if (Bits(a) < ka || Bits(b) < kb) break;
    if (ka == 1 && kb == 0) {
      *firstCells |= a & -a;
      return true;
    }
    // The last two copies: a loop, no calls, and no memo, which costs more than it saves here.
    if (ka + kb == 2) {
      for (; a; a &= a - 1) {
        if (--steps_ < 0) {
          gaveUp_ = true;
          return true;
        }
        const int v = std::countr_zero(a);
        const TCellMask rest = kb ? b & ~shut(v) : a & ~self_[v];
        if (rest) {
          *firstCells |= TCellMask{1} << v;
          *(kb ? secondCells : firstCells) |= rest & -rest;
          return true;
        }
      }
      break;
    }
    if (--steps_ < 0) {
      gaveUp_ = true;
      return true;
    }
    const std::uint64_t key = PairKey(a, ka, b, kb, apart);
    std::uint64_t& slot = memo_[MemoIndex(key)];
    if (slot == key) break;
    const int v = std::countr_zero(a);
    const TCellMask bit = TCellMask{1} << v;
    // A copy here that leaves too few places fails at once: no call for it.
    const TCellMask nextA = a & ~self_[v], nextB = b & ~shut(v);
    const unsigned room = unsigned{Bits(nextA) >= ka - 1} & unsigned{Bits(nextB) >= kb};
    if (room && Pack(nextA, ka - 1, nextB, kb, *firstCells, *secondCells, apart)) {
      *firstCells |= bit;
      return true;
    }
    if (!failed) {
      failed = &slot;
      failedKey = key;
    }
    a &= ~bit;
  }
  if (failed) {
    *failed = failedKey;
    ++remembered_;
  }
  return false;
}

}  // namespace spandle
