// The mirror images and turns of the board that map its blank cells onto themselves: a
// sub-board and its image have the same number of completions, so the search tables one key.
#pragma once

#include <array>

#include "solvers/exact/exact_puzzle.h"

namespace spandle {

class TBoardSymmetries {
 public:
  explicit TBoardSymmetries(const TExactPuzzle& puzzle);

  // The maps other than the identity.
  int Count() const { return count_; }
  // Whether map `g` keeps the cells of every kind of the puzzle (the givens may break some).
  bool KeepsKinds(int g, const TExactPuzzle& puzzle) const {
    for (int k = 0; k < puzzle.kinds; ++k)
      if (Map(g, puzzle.allowed[k]) != puzzle.allowed[k]) return false;
    return true;
  }
  // The image of a set of variables under map `g`.
  TCellMask Map(int g, TCellMask cells) const {
    const auto& lut = lut_[g];
    return lut[0][cells & 0xFF] | lut[1][(cells >> 8) & 0xFF] | lut[2][(cells >> 16) & 0xFF] |
           lut[3][cells >> 24];
  }

 private:
  int count_ = 0;
  // Images of the variables of each byte of a mask, by map. Only the first count_ are made,
  // and nothing is zeroed: a count of a few nodes spent more on these tables than on its
  // search.
  std::array<std::array<std::array<TCellMask, 256>, 4>, 7> lut_;
};

}  // namespace spandle
