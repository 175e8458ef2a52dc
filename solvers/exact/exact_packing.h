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

 private:
  // Whether `ka` copies of one letter fit in `a` and `kb` copies of a letter next to it in `b`,
  // no two touching and no two copies of one letter on one line.
  bool Pack(TCellMask a, int ka, TCellMask b, int kb);

  // The same for three letters in a row of codes: the first and last may touch.
  bool Pack3(TCellMask a, int ka, TCellMask b, int kb, TCellMask c, int kc);

  const TExactModel& model_;
  std::array<TCellMask, kMaxCells> self_{};   // cells a copy rules out for its own letter
  std::array<TCellMask, kMaxCells> touch_{};  // cells a copy rules out for a letter next to it
  // Checks already made, one slot per hash: a clash only costs the check again. Bit 63 of a
  // slot holds the answer; the key of an empty slot is never met (zero copies are not checked).
  std::vector<std::uint64_t> memo_;
  std::vector<std::array<std::uint64_t, 2>> memo3_;
  std::int64_t steps_ = 0;  // steps left to the present check
  bool gaveUp_ = false;
};

}  // namespace spandle
