// Sets of cells by their rank among the sets of as many cells, in colex order: the dense
// layers of the letter-by-letter and kind-by-kind counts are tables indexed by it.
#pragma once

#include <array>
#include <cstdint>

#include "puzzle/board.h"

namespace spandle {

// The set {p0 < p1 < ...} has rank C(p0, 1) + C(p1, 2) + ...
using TBinomials = std::array<std::array<std::uint64_t, kMaxCells + 2>, kMaxCells + 2>;
const TBinomials& Binomials();
std::uint64_t RankSet(std::uint32_t set);
std::uint32_t UnrankSet(std::uint64_t rank, int size, int vars);
// The next set of as many cells in colex order.
inline std::uint32_t NextSet(std::uint32_t x) {
  const std::uint32_t low = x & (~x + 1);
  const std::uint32_t up = x + low;
  return (((up ^ x) >> 2) / low) | up;
}

}  // namespace spandle
