// The count from both ends of the code order against the plain enumeration, the kind-by-kind
// count and the search; its memory bound and stops; and the count's choice of it.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "solvers/brute_force.h"
#include "solvers/exact/exact_kind_count.h"
#include "solvers/exact/exact_meet_count.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_search.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/solver_cases.h"

namespace spandle {
namespace {

using testing::Describe;
using testing::Described;
using testing::LettersToPlace;
using testing::Puzzle;
using testing::TBruteForce;

TLayeredOptions TwoThreads() {
  TLayeredOptions options;
  options.workers = 2;
  return options;
}

TLayeredResult Meet(const TPuzzle& p, const TLayeredOptions& options = TwoThreads()) {
  TNoControl none;
  return MeetCount(Described(p), none, options);
}

std::string KindsCount(const TPuzzle& p) {
  TNoControl none;
  return CountToString(KindCount(Described(p), none, TwoThreads()).count);
}

// A random board of up to 4 x 3 with blacks and givens, and a run of kinds next in code of one
// to three copies each (the halves then differ), or every kind with as many copies (the halves
// may mirror each other).
TPuzzle RandomChain(std::mt19937& rng) {
  const int cols = 3 + static_cast<int>(rng() % 2);
  TBoardrec board(cols, 3, kBlank);
  std::string letters;
  const int kinds = 3 + static_cast<int>(rng() % 3);
  const bool even = rng() % 2 == 0;
  const int copies = 1 + static_cast<int>(rng() % 2);
  for (int k = 0; k < kinds; ++k)
    letters += std::string(even ? copies : 1 + rng() % 3, static_cast<char>('A' + k));
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < 3; ++r) {
      const unsigned roll = rng() % 7;
      if (roll == 0) board[c][r] = kBlack;
      if (roll == 1) {
        board[c][r] = letters[rng() % letters.size()];
        letters += board[c][r];
      }
    }
  return {board, letters, TRules{rng() % 4 != 0, rng() % 4 != 0}};
}

TEST(MeetCount, AgreesWithBruteForceOnRandomSmallBoards) {
  std::mt19937 rng(2207);
  int counted = 0;
  for (int n = 0; n < 240; ++n) {
    const TPuzzle p = RandomChain(rng);
    const std::string toPlace = LettersToPlace(p);
    if (!TExactModel(p.grid, toPlace, p.rules).Placeable()) continue;
    SCOPED_TRACE(Describe(p));
    const TBruteForce brute(p.grid, toPlace, p.rules, testing::TGivenPairs::Untested);
    const TLayeredResult meet = Meet(p);
    ASSERT_EQ(meet.outcome, TLayeredResult::Counted);
    EXPECT_EQ(CountToString(meet.count), std::to_string(brute.Solutions().size()));
    ++counted;
  }
  EXPECT_GT(counted, 120);
}

// Boards beyond the enumeration, open or with blacks and givens that break their symmetry,
// under both rules, with halves alike (an odd number of kinds, copies alike from both ends) or
// not: against the kind-by-kind count, and the search where it is quick.
TEST(MeetCount, AgreesWithKindsAndSearchOnLargerBoards) {
  struct TCase {
    TPuzzle puzzle;
    bool search;
  };
  const std::vector<TCase> cases = {
      {Puzzle({"    ", "    ", "    ", "    "}, "AABBCCDDEEFG", true, true), true},
      {Puzzle({"    ", "    ", "    ", "    "}, "AABBCDDEE", true, true), true},
      {Puzzle({"     ", "     ", "     ", "     "}, "AABBCCDDEFFGGHHII", true, true), false},
      {Puzzle({"     ", "     ", "     ", "     "}, "AABBCCDDEEFFGGHH", true, true), false},
      {Puzzle({"     ", " .   ", "     ", "    ."}, "AABBBCCDDEEFFGH", true, true), false},
      {Puzzle({"  C  ", "     ", "   F ", "     "}, "CFAABBCDDEEFGGH", true, true), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Describe(c.puzzle));
    const TLayeredResult meet = Meet(c.puzzle);
    ASSERT_EQ(meet.outcome, TLayeredResult::Counted);
    EXPECT_EQ(CountToString(meet.count), KindsCount(c.puzzle));
    if (c.search) {
      TNoControl none;
      const TExactModel model(c.puzzle.grid, LettersToPlace(c.puzzle), c.puzzle.rules);
      TExactSearch search(model, none);
      EXPECT_EQ(CountToString(meet.count), CountToString(search.Count(model.Root(), 0)));
    }
  }
}

TEST(MeetCount, MemoryBoundAndStop) {
  const auto p =
      Puzzle({"     ", "     ", "     ", "     ", "     "}, "AABBCCDDEEFFGGHHIIJJ", true, true);
  TLayeredOptions small = TwoThreads();
  small.memoryLimit = 1 << 20;
  const TLayeredResult refused = Meet(p, small);
  EXPECT_EQ(refused.outcome, TLayeredResult::TooLarge);
  EXPECT_GT(refused.bytes, small.memoryLimit);

  struct TStopAtOnce final : TSearchControl {
    void Report(const TBoardrec&, std::int64_t) override {}
    bool StopRequested() override { return true; }
  } stop;
  EXPECT_EQ(MeetCount(Described(p), stop, TwoThreads()).outcome, TLayeredResult::Stopped);
}

// Under both rules, many kinds next in code go to the meeting; fewer kinds, or ConsecRule
// alone, do not.
TEST(MeetCount, CountSolutionsMeetsOnManyChainedKinds) {
  const std::vector<std::string> open5{"     ", "     ", "     ", "     ", "     "};
  struct TCase {
    TPuzzle puzzle;
    bool meets;
  };
  const std::vector<TCase> cases = {
      {Puzzle({"     ", "     ", "     ", "     "}, "AABBCCDDEFFGGHHII", true, true), true},
      {Puzzle(open5, "AABBCCDDEEFFGGHHIIJJ", true, true), true},
      {Puzzle(open5, "AABBCCDDEEFFGG", true, true), false},
      {Puzzle(open5, "AACEGIKMOQSUW", true, true), false},
      {Puzzle({"    ", "    ", "    ", "    "}, "AABBCCDDEEFFGG", true, false), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Describe(c.puzzle));
    EXPECT_EQ(MeetSuits(Described(c.puzzle)), c.meets);
  }
  std::set<std::string> schemes;
  TCountOptions options;
  options.progress = [&](const TCountProgress& step) { schemes.insert(step.scheme); };
  TNoControl none;
  const TPuzzle& p = cases[0].puzzle;
  const TCountResult r = CountSolutions(p, 0, none, options);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(CountToString(r.solutions), KindsCount(p));
  EXPECT_TRUE(schemes.count("meet"));
}

}  // namespace
}  // namespace spandle
