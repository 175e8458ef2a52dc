// Ranking and unranking sets of cells by the binomial table.
#include "solvers/exact/exact_set_ranks.h"

#include <bit>

namespace spandle {

const TBinomials& Binomials() {
  static const TBinomials table = [] {
    TBinomials b{};
    for (int n = 0; n <= kMaxCells + 1; ++n) {
      b[n][0] = 1;
      // Entries with k > n stay zero from b{}, so k == n can read b[n - 1][n].
      for (int k = 1; k <= n; ++k) b[n][k] = b[n - 1][k - 1] + b[n - 1][k];
    }
    return b;
  }();
  return table;
}

std::uint64_t RankSet(std::uint32_t set) {
  const TBinomials& b = Binomials();
  std::uint64_t rank = 0;
  // {1, 3} ranks C(1, 1) + C(3, 2) = 4; the empty set ranks 0.
  for (int j = 1; set; set &= set - 1, ++j) rank += b[std::countr_zero(set)][j];
  return rank;
}

std::uint32_t UnrankSet(std::uint64_t rank, int size, int vars) {
  const TBinomials& b = Binomials();
  std::uint32_t set = 0;
  int p = vars - 1;
  // Takes the largest cell first: rank 4 of size 2 gives cell 3, leaving 1, then cell 1. The
  // descent ends by p = j - 1, where the entry is 0.
  for (int j = size; j >= 1; --j) {
    while (b[p][j] > rank) --p;
    rank -= b[p][j];
    set |= std::uint32_t{1} << p;
    --p;
  }
  return set;
}

}  // namespace spandle
