// The packing check keeps the packings it found and passes later checks through them: its
// answer on a board must not depend on the boards it checked before, and must be what placing
// the letters cell by cell finds.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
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

// The case's letters on an empty 5 x 5.
TExactPuzzle EmptyBoard(const TPackingCase& c) {
  return testing::Described(
      testing::Puzzle({"     ", "     ", "     ", "     ", "     "}, c.letters, c.consec, c.diag));
}

// Random walks down from the root, each placing letters and striking out places at random (a
// step in `strikeOneIn`), as the search does: `board(state, walk, step)` is called on every
// board met, until a test assertion fails.
template <class TBoard>
void RandomWalks(const TExactModel& model, unsigned seed, int walks, int steps, int strikeOneIn,
                 TBoard board) {
  std::mt19937 rng(seed);
  for (int walk = 0; walk < walks; ++walk) {
    TExactState state = model.Root();
    for (int step = 0; step < steps && state.open; ++step) {
      const int var = static_cast<int>(rng() % kMaxCells);
      if (!(state.open >> var & 1)) continue;
      if (rng() % strikeOneIn == 0) {
        // Strike one letter out of the cell, as a branch on a letter's places does.
        state.cand[rng() % model.Types()] &= ~(TCellMask{1} << var);
      } else {
        const TTypeMask domain = model.Domain(state, var);
        if (!domain) break;
        int pick = static_cast<int>(rng() % Bits(domain));
        TTypeMask m = domain;
        while (pick-- > 0) m &= m - 1;
        if (!model.Assign(state, var, std::countr_zero(m))) break;
      }
      board(state, walk, step);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

class PackingCheck : public ::testing::TestWithParam<TPackingCase> {};

// Every board of the random walks is checked by one long-lived check and by a fresh one.
TEST_P(PackingCheck, AnswersAsAFreshCheckWouldAfterAnyHistory) {
  const TExactModel model(EmptyBoard(GetParam()));
  ASSERT_TRUE(model.Placeable());
  TPackingCheck kept(model);
  int fits = 0, failures = 0;
  RandomWalks(model, 12345, 400, 12, 3, [&](const TExactState& state, int walk, int step) {
    TPackingCheck fresh(model);
    const bool expected = fresh.Fits(state);
    ASSERT_EQ(kept.Fits(state), expected) << "walk " << walk << " step " << step;
    (expected ? fits : failures)++;
  });
  // Both answers must have come up often for the comparison to mean anything.
  EXPECT_GT(fits, 100);
  EXPECT_GT(failures, 20);
}

// Whether the copies of a run of one to three letters next in code fit in their places, cell
// by cell in scan order: each cell holds one of them or none.
class TCellByCell {
 public:
  TCellByCell(const TExactModel& model, const TExactState& state, int first, int kinds)
      : model_(model), kinds_(kinds) {
    for (int i = 0; i < kinds; ++i) {
      places_[i] = state.cand[first + i] & state.open;
      left_[i] = state.left[first + i];
    }
  }
  bool Fits() { return Lay(0); }

 private:
  bool Lay(int v) {
    int copies = 0;
    for (int i = 0; i < kinds_; ++i) {
      if (Bits(places_[i] >> v) < left_[i]) return false;
      copies += left_[i];
    }
    if (copies == 0) return true;
    const TCellMask bit = TCellMask{1} << v;
    for (int i = 0; i < kinds_; ++i) {
      if (!left_[i] || !(places_[i] & bit) || Clashes(v, i)) continue;
      chosen_[i] |= bit;
      --left_[i];
      const bool fits = Lay(v + 1);
      ++left_[i];
      chosen_[i] &= ~bit;
      if (fits) return true;
    }
    return Lay(v + 1);
  }
  bool Clashes(int v, int i) const {
    const TCellMask touch = model_.ConsecRule() ? model_.Touch(v) : 0;
    const TCellMask line = model_.DiagRule() ? model_.Line(v) : 0;
    if (chosen_[i] & (touch | line)) return true;
    return (i > 0 && chosen_[i - 1] & touch) || (i + 1 < kinds_ && chosen_[i + 1] & touch);
  }
  const TExactModel& model_;
  int kinds_;
  std::array<TCellMask, 3> places_{}, chosen_{};
  std::array<int, 3> left_{};
};

// The check's own answer, worked out the slow way: each letter of two copies or more and, where
// touching letters must not be next in code, each two letters next in code and each three,
// placed cell by cell.
bool FitsCellByCell(const TExactModel& model, const TExactState& state) {
  const auto left = [&](int t) {
    return t < model.Types() && t != model.BlackType() && state.left[t];
  };
  const int longest = model.ConsecRule() ? 3 : 1;
  for (int t = 0; t < model.Types(); ++t) {
    if (!left(t)) continue;
    int run = 1;
    while (run < longest && left(t + run) && model.TypeChar(t + run) == model.TypeChar(t) + run)
      ++run;
    for (int kinds = 1; kinds <= run; ++kinds)
      if (!TCellByCell(model, state, t, kinds).Fits()) return false;
  }
  return true;
}

// Every board of the random walks, checked against the cell-by-cell answer: a check that fails
// a board whose letters fit would lose solutions, and one that passes a board whose letters
// do not fit is not the exact check the search relies on.
TEST_P(PackingCheck, AgreesWithPlacingTheLettersCellByCell) {
  const TExactModel model(EmptyBoard(GetParam()));
  ASSERT_TRUE(model.Placeable());
  TPackingCheck check(model);
  int fits = 0, failures = 0;
  RandomWalks(model, 4242, 300, 14, 2, [&](const TExactState& state, int walk, int step) {
    const bool expected = FitsCellByCell(model, state);
    ASSERT_EQ(check.Fits(state), expected) << "walk " << walk << " step " << step;
    (expected ? fits : failures)++;
  });
  EXPECT_GT(fits, 100);
  EXPECT_GT(failures, 20);
}

// The same along a depth-first search, where most letters keep the places they had at the root
// and the places of different letters are often alike: the check must not take what it
// remembered of some letters for others whose places look the same.
TEST_P(PackingCheck, AgreesWithPlacingTheLettersCellByCellAlongASearch) {
  const TExactModel model(EmptyBoard(GetParam()));
  ASSERT_TRUE(model.Placeable());
  TPackingCheck check(model);
  int nodes = 0, failures = 0;
  const std::function<void(const TExactState&)> visit = [&](const TExactState& state) {
    if (++nodes > 3000 || !state.open || ::testing::Test::HasFatalFailure()) return;
    const bool expected = FitsCellByCell(model, state);
    ASSERT_EQ(check.Fits(state), expected) << "node " << nodes;
    if (!expected) {
      ++failures;
      return;
    }
    const int var = std::countr_zero(state.open);
    for (TTypeMask m = model.Domain(state, var); m; m &= m - 1) {
      TExactState next = state;
      if (model.AssignAndPropagate(next, var, std::countr_zero(m))) visit(next);
    }
  };
  TExactState root = model.Root();
  ASSERT_TRUE(model.Propagate(root));
  visit(root);
  EXPECT_GT(failures, 5);
}

// After a check that passed, the cells where the witnesses of a run of three letters put a
// letter hold a placing of its copies among its places: the witnesses asked are ones that fit
// this board, read as the right letter of the run.
TEST_P(PackingCheck, HintsHoldAPlacingOfEachLetterOfARun) {
  const TExactModel model(EmptyBoard(GetParam()));
  TPackingCheck check(model);
  int checked = 0;
  RandomWalks(model, 777, 300, 14, 3, [&](const TExactState& state, int walk, int step) {
    if (!check.Fits(state)) return;
    for (int i = 0; i + 1 < model.ConsecPairCount(); ++i) {
      const auto [a, b] = model.ConsecPair(i);
      const auto [b2, c] = model.ConsecPair(i + 1);
      if (b2 != b || !state.left[a] || !state.left[b] || !state.left[c]) continue;
      for (const int t : {a, b, c}) {
        TCellMask hinted = 0;
        for (int v = 0; v < model.Vars(); ++v)
          if (check.Hints(state, t, v)) hinted |= TCellMask{1} << v;
        ASSERT_GE(Bits(hinted & state.cand[t] & state.open), state.left[t])
            << "walk " << walk << " step " << step << ", letter " << t;
        ++checked;
      }
    }
  });
  // Lines alone have no runs to check.
  if (GetParam().consec) {
    EXPECT_GT(checked, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RunsOfLetters, PackingCheck,
    ::testing::Values(TPackingCase{"BothRulesFull", "AABBBCCDDDEEFFFGGHHHIIJJ", true, true},
                      TPackingCase{"BothRulesThrees", "BBBCCCDDDEEEFFFGGG", true, true},
                      TPackingCase{"TouchingOnly", "AAAABBBCCCCDDDEEEE", true, false},
                      TPackingCase{"LinesOnly", "AAAACCCCEEEEGGGGIII", false, true},
                      TPackingCase{"BothRulesMixed", "BBCCCDEEEFFGGHHHIIIJJJK", true, true},
                      TPackingCase{"LinesOnlyRuns", "AAAABBBBCCCCDDDEEE", false, true}),
    [](const ::testing::TestParamInfo<TPackingCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace spandle
