// Whether the copies of each letter, and of each two or three letters in a row of codes, still
// fit in their places with no two of them in conflict: exact checks, remembered by their places.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solvers/exact/exact_model.h"

namespace spandle {

class TPackingCheck {
 public:
  explicit TPackingCheck(const TExactModel& model);

  // False when some letter, or some two or three letters in a row of codes, cannot all be
  // placed apart in the places left to them; true whenever that cannot be shown.
  bool Fits(const TExactState& state);

  // Whether the checks of three letters in a row of codes found room for letter `t` in cell
  // `var`: whether, for some run of three the letter is in, the oldest of the check's
  // witnesses that still fits `state` puts the letter there. After `Fits` passed `state`,
  // those witnesses' cells hold the letter's copies wherever the run's check did not give up.
  bool Hints(const TExactState& state, int t, int var) const;

 private:
  // Cells where the copies of one, two or three letters stand apart: what a check last found.
  // Any of them still among the places left keep apart, so a later check that finds enough of
  // them there passes at once; that is most checks, since a node's places are mostly its
  // parent's.
  struct TWitness {
    TCellMask a = 0, b = 0, c = 0;
  };
  // The last few witnesses of one check: back from a branch that broke one, the search often
  // meets places that an older one still fits. Kept letter by letter, a witness a lane, so
  // that all of them are tested at once.
  static constexpr int kKept = 8;
  using TLanes = TCellMask __attribute__((vector_size(kKept * sizeof(TCellMask))));
  struct TWitnesses {
    TLanes a{}, b{}, c{};
    int next = 0;
    int last = 0;  // the witness that held last: most often it holds again
    TWitness Kept(int i) const { return {a[i], b[i], c[i]}; }
    bool Hold(TCellMask pa, int ka, TCellMask pb, int kb, TCellMask pc = 0, int kc = 0);
    // Whether the one that held last holds.
    bool HoldsLast(TCellMask pa, int ka, TCellMask pb, int kb, TCellMask pc, int kc) const {
      return unsigned{Bits(a[last] & pa) >= ka} & unsigned{Bits(b[last] & pb) >= kb} &
             unsigned{Bits(c[last] & pc) >= kc};
    }
    void Add(const TWitness& w) {
      last = next;
      a[next] = w.a;
      b[next] = w.b;
      c[next] = w.c;
      next = (next + 1) % kKept;
    }
  };

  // Whether `ka` copies of one letter fit in `a` and `kb` copies of a letter next to it in `b`,
  // no two touching and no two copies of one letter on one line. Where they fit, the cells of
  // one way to place them are added to `wa` and `wb`. With `apart`, the two letters are two
  // apart in code instead: their copies may touch, as long as no cell holds both.
  bool Pack(TCellMask a, int ka, TCellMask b, int kb, TCellMask& wa, TCellMask& wb,
            bool apart = false);

  // The same for three letters in a row of codes, `b` the middle one: the first and last may
  // touch. Either the middle letter is laid first, each of its copies shutting both others out
  // of the cells around it, or the first letter, each copy shutting out the middle one alone.
  bool Pack3FromMiddle(TCellMask a, int ka, TCellMask b, int kb, TCellMask c, int kc, TWitness& w);
  bool Pack3FromEnd(TCellMask a, int ka, TCellMask b, int kb, TCellMask c, int kc, TWitness& w);

  // A check of one or two letters, or of three, through its witnesses, and the check itself
  // when none of them holds. A check of three letters keeps the witness it found in found_
  // (its witnesses are triples_[pair]), and gaveUp_ says whether it gave up.
  bool CheckPair(TWitnesses& w, TCellMask a, int ka, TCellMask b, int kb);
  bool CheckTriple(int pair, TCellMask a, int ka, TCellMask b, int kb, TCellMask c, int kc);

  const TExactModel& model_;
  std::array<TCellMask, kMaxCells> self_{};   // cells a copy rules out for its own letter
  std::array<TCellMask, kMaxCells> touch_{};  // cells a copy rules out for a letter next to it
  // Places shown too tight, one slot per hash: a clash only costs the check again. The key of
  // an empty slot is never met (zero copies are not checked).
  std::vector<std::uint64_t> memo_;
  std::vector<std::array<std::uint64_t, 2>> memo3_;
  int memoShift_ = 0;      // the memos have 2^(64 - memoShift_) slots each
  size_t remembered_ = 0;  // places stored since the memos were last made
  // Makes the memos with 2^bits slots each, keeping what they held.
  void MakeMemos(int bits);
  size_t MemoIndex(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> memoShift_; }
  size_t Memo3Index(std::uint64_t key, std::uint64_t rest) const {
    return ((key ^ rest * 0xBF58476D1CE4E5B9ull) * 0x9E3779B97F4A7C15ull) >> memoShift_;
  }
  std::array<TWitnesses, kMaxTypes> pairs_{};    // by pair of letters next in code
  std::array<TWitnesses, kMaxTypes> singles_{};  // by letter
  std::array<TWitnesses, kMaxTypes> triples_{};  // by the first of the three letters' pairs
  // The runs of three letters in a row of codes, each with the first of its pairs (its
  // witnesses' place in triples_), and by letter the runs it is in.
  struct TRun {
    std::uint8_t a = 0, b = 0, c = 0, pair = 0;
  };
  std::array<TRun, kMaxTypes> runs_{};
  int runCount_ = 0;
  int failedRun_ = 0;  // the run whose check failed last, checked first
  std::array<std::array<std::uint8_t, 3>, kMaxTypes> hintRuns_{};
  std::array<std::uint8_t, kMaxTypes> hintRunCount_{};
  // The witnesses that the present checks of three letters found, kept once the board passes
  // every check. The hints read them: kept at once, the witnesses of boards that a later check
  // cut led them astray (one hard puzzle took 44,397 nodes instead of 17,374, and every set of
  // random puzzles took more).
  struct TFound {
    std::uint8_t pair = 0;
    TWitness witness;
  };
  std::array<TFound, kMaxTypes> found_{};
  int foundCount_ = 0;
  std::int64_t steps_ = 0;  // steps left to the present check
  bool gaveUp_ = false;
};

}  // namespace spandle
