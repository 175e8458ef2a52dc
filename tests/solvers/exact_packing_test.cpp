// The packing check keeps the packings it found and passes later checks through them: its
// answer on a board must not depend on the boards it checked before.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_packing.h"
#include "solvers/solver_cases.h"

namespace spandle {
namespace {

struct TPackingCase {
  const char* name;
  const char* letters;
  bool consec, diag;
};

void PrintTo(const TPackingCase& c, std::ostream* os) {
  *os << c.letters << (c.consec ? " consec" : "") << (c.diag ? " diag" : "");
}

class PackingCheck : public ::testing::TestWithParam<TPackingCase> {};

// Random walks down from the root, each placing letters and striking out places at random,
// as the search does; every board met is checked by one long-lived check and by a fresh one.
TEST_P(PackingCheck, AnswersAsAFreshCheckWouldAfterAnyHistory) {
  const TPackingCase& c = GetParam();
  const TPuzzle p =
      testing::Puzzle({"     ", "     ", "     ", "     ", "     "}, c.letters, c.consec, c.diag);
  const TExactModel model(testing::Described(p));
  ASSERT_TRUE(model.Placeable());
  TPackingCheck kept(model);
  std::mt19937 rng(12345);
  int fits = 0, failures = 0;
  for (int walk = 0; walk < 400; ++walk) {
    TExactState state = model.Root();
    for (int step = 0; step < 12 && state.open; ++step) {
      const int var = static_cast<int>(rng() % kMaxCells);
      if (!(state.open >> var & 1)) continue;
      if (rng() % 3 == 0) {
        // Strike one letter out of the cell, as a branch on a letter's places does.
        const int type = static_cast<int>(rng() % model.Types());
        state.cand[type] &= ~(TCellMask{1} << var);
      } else {
        const TTypeMask domain = model.Domain(state, var);
        if (!domain) break;
        int pick = static_cast<int>(rng() % Bits(domain));
        TTypeMask m = domain;
        while (pick-- > 0) m &= m - 1;
        if (!model.Assign(state, var, std::countr_zero(m))) break;
      }
      TPackingCheck fresh(model);
      const bool expected = fresh.Fits(state);
      ASSERT_EQ(kept.Fits(state), expected) << "walk " << walk << " step " << step;
      (expected ? fits : failures)++;
    }
  }
  // Both answers must have come up often for the comparison to mean anything.
  EXPECT_GT(fits, 100);
  EXPECT_GT(failures, 20);
}

INSTANTIATE_TEST_SUITE_P(
    RunsOfLetters, PackingCheck,
    ::testing::Values(TPackingCase{"BothRulesFull", "AABBBCCDDDEEFFFGGHHHIIJJ", true, true},
                      TPackingCase{"BothRulesThrees", "BBBCCCDDDEEEFFFGGG", true, true},
                      TPackingCase{"TouchingOnly", "AAAABBBCCCCDDDEEEE", true, false},
                      TPackingCase{"LinesOnly", "AAAACCCCEEEEGGGGIII", false, true}),
    [](const ::testing::TestParamInfo<TPackingCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace spandle
