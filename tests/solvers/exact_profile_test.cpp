// The profile count against the plain enumeration, the depth-first search and an independent
// count of distinct letters; and the count's choice between them (limits, stops, first boards).
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "puzzle/analysis.h"
#include "solvers/brute_force.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_profile_count.h"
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

TLayeredResult Profile(const TPuzzle& p, size_t memoryLimit = 0, int workers = 0) {
  TNoControl none;
  TLayeredOptions options;
  options.memoryLimit = memoryLimit;
  options.workers = workers;
  return ProfileCount(Described(p), none, options);
}

// The depth-first search alone, with no limit.
TSolutionCount SearchCount(const TPuzzle& p) {
  TNoControl none;
  const TExactModel model(p.grid, LettersToPlace(p), p.rules);
  TExactSearch search(model, none);
  return search.Count(model.Root(), 0);
}

// A random puzzle: some cells blacked out, some given, letters drawn from the first `kinds`
// letters of A..H.
TPuzzle RandomPuzzle(std::mt19937& rng, int maxBlanks) {
  const std::string alphabet = "ABCDEFGH";
  const int cols = 3 + static_cast<int>(rng() % 3), rows = 3 + static_cast<int>(rng() % 3);
  TBoardrec board(cols, rows, kBlank);
  std::string letters;
  int blanks = cols * rows;
  const int kinds = 2 + static_cast<int>(rng() % (alphabet.size() - 1));
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const unsigned roll = rng() % 10;
      if (roll < 2 || blanks > maxBlanks) {
        board[c][r] = kBlack;
        --blanks;
      } else if (roll < 3) {
        board[c][r] = alphabet[rng() % kinds];
        letters += board[c][r];
        --blanks;
      }
    }
  const int toPlace = blanks == 0 ? 0 : static_cast<int>(rng() % (blanks + 2));
  for (int i = 0; i < toPlace; ++i) letters += alphabet[rng() % kinds];
  std::shuffle(letters.begin(), letters.end(), rng);
  return {board, letters, TRules{rng() % 3 != 0, rng() % 2 == 0}};
}

TEST(ProfileCount, AgreesWithBruteForceOnRandomSmallPuzzles) {
  std::mt19937 rng(7031);
  for (int n = 0; n < 600; ++n) {
    const TPuzzle p = RandomPuzzle(rng, 9);
    const std::string toPlace = LettersToPlace(p);
    if (toPlace.size() > static_cast<size_t>(AnalysePuzzle(p.grid, p.letters).EmptyCount))
      continue;  // the caller refuses these before counting
    const TBruteForce brute(p.grid, toPlace, p.rules, testing::TGivenPairs::Untested);
    const TLayeredResult r = Profile(p);
    ASSERT_EQ(r.outcome, TLayeredResult::Counted) << Describe(p);
    EXPECT_EQ(CountToString(r.count), std::to_string(brute.Solutions().size())) << Describe(p);
  }
}

TEST(ProfileCount, AgreesWithTheSearchOnRandomLargerPuzzles) {
  std::mt19937 rng(90210);
  for (int n = 0; n < 150; ++n) {
    const TPuzzle p = RandomPuzzle(rng, 14);
    const PuzzleAnalysis a = AnalysePuzzle(p.grid, p.letters);
    if (a.UnusedLetters.size() > static_cast<size_t>(a.EmptyCount)) continue;
    const TLayeredResult r = Profile(p);
    ASSERT_EQ(r.outcome, TLayeredResult::Counted) << Describe(p);
    EXPECT_EQ(CountToString(r.count), CountToString(SearchCount(p))) << Describe(p);
  }
}

TEST(ProfileCount, HandMadeCasesAgreeWithTheSearch) {
  const std::vector<TPuzzle> cases = {
      Puzzle({". D.", ". G ", "   I", "... "}, "ABCDEFGHIJ", true, true),
      Puzzle({"A   ", "    ", "  B ", "    "}, "AAABBBCC", true, true),     // repeats in line
      Puzzle({"    ", "    ", "    ", "    "}, "AAAABBBB", false, true),    // rows of copies
      Puzzle({"     ", "     ", "     "}, "ACEGIKMO", true, false),         // row-major scan
      Puzzle({"   ", "   ", "   ", "   ", "   "}, "ABCDEFG", true, false),  // taller than wide
      Puzzle({"E   ", "    ", "   E", "    "}, "ABCDEEFGHI", true, true),   // givens on lines
  };
  for (const auto& p : cases) {
    const TLayeredResult r = Profile(p);
    ASSERT_EQ(r.outcome, TLayeredResult::Counted) << Describe(p);
    EXPECT_EQ(CountToString(r.count), CountToString(SearchCount(p))) << Describe(p);
  }
}

// Distinct letters on an open grid under ConsecRule, counted letter by letter in code order:
// a letter only has to keep away from the one just before it, so the cells taken and the last
// letter's cell are all that matters.
TSolutionCount DistinctLettersCount(int cols, int rows, const std::string& letters) {
  const int cells = cols * rows;
  std::map<std::pair<std::uint32_t, int>, TSolutionCount> ways{{{0u, -1}, 1}};
  for (size_t i = 0; i < letters.size(); ++i) {
    const bool follows = i > 0 && letters[i] - letters[i - 1] <= 1;
    std::map<std::pair<std::uint32_t, int>, TSolutionCount> next;
    for (const auto& [key, n] : ways)
      for (int cell = 0; cell < cells; ++cell) {
        if (key.first >> cell & 1) continue;
        const int last = key.second;
        if (follows && std::abs(last / rows - cell / rows) <= 1 &&
            std::abs(last % rows - cell % rows) <= 1)
          continue;
        next[{key.first | 1u << cell, cell}] += n;
      }
    ways.swap(next);
  }
  TSolutionCount total = 0;
  for (const auto& [key, n] : ways) total += n;
  return total;
}

TEST(ProfileCount, LargeCountsOfDistinctLetters) {
  struct Case {
    std::vector<std::string> rows;
    const char* letters;
  };
  const Case cases[] = {
      {{"    ", "    ", "    ", "    "}, "ABCDEFGH"},
      {{"    ", "    ", "    ", "    "}, "ABCDEFGHIJKL"},
      {{"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP"},
      {{"     ", "     ", "     "}, "ABCDEFGHIJKLM"},
  };
  for (const auto& c : cases) {
    const auto p = Puzzle(c.rows, c.letters, true, false);
    const TLayeredResult r = Profile(p);
    ASSERT_EQ(r.outcome, TLayeredResult::Counted) << Describe(p);
    EXPECT_EQ(CountToString(r.count),
              CountToString(DistinctLettersCount(p.grid.Cols(), p.grid.Rows(), c.letters)))
        << Describe(p);
  }
}

// Layers from `parallelFrom` states on are shared among threads; one thread must reach the same
// count and states.
TEST(ProfileCount, SharedLayersCountAsOneThreadDoes) {
  const std::vector<TPuzzle> cases = {
      Puzzle({"    ", "    ", "    "}, "AABCDEFGHIJ", true, false),
      Puzzle({"    ", " C  ", "    ", "   ."}, "ABCDEEFGHI", true, true),
      Puzzle({"E   ", "    ", "   E", "    "}, "ABCDEEFGHI", true, true),
  };
  TLayeredOptions options;
  options.parallelFrom = 64;
  for (const auto& p : cases) {
    TNoControl none;
    options.workers = 1;
    const TLayeredResult alone = ProfileCount(Described(p), none, options);
    ASSERT_EQ(alone.outcome, TLayeredResult::Counted) << Describe(p);
    EXPECT_GT(alone.widest, 16 * options.parallelFrom) << Describe(p);  // wide enough to share
    for (int workers : {2, 16}) {  // the fewest that share, and the most a machine uses
      options.workers = workers;
      const TLayeredResult shared = ProfileCount(Described(p), none, options);
      ASSERT_EQ(shared.outcome, TLayeredResult::Counted) << Describe(p);
      EXPECT_EQ(CountToString(shared.count), CountToString(alone.count)) << Describe(p);
      EXPECT_EQ(shared.states, alone.states) << Describe(p);
      EXPECT_EQ(shared.widest, alone.widest) << Describe(p);
    }
  }
}

TEST(ProfileCount, SharedLayersStopAtTheCapAndWhenAsked) {
  // The memory held at the peak is what bounds the count, shared layers and all.
  TNoControl none;
  TLayeredOptions options;
  options.workers = 4;
  options.parallelFrom = 64;
  const TExactPuzzle small =
      Described(Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJ", true, false));
  const TLayeredResult whole = ProfileCount(small, none, options);
  ASSERT_EQ(whole.outcome, TLayeredResult::Counted);
  options.memoryLimit = whole.bytes / 2;
  const TLayeredResult cut = ProfileCount(small, none, options);
  EXPECT_EQ(cut.outcome, TLayeredResult::TooLarge);
  EXPECT_GT(cut.bytes, options.memoryLimit);
  options.memoryLimit = whole.bytes * 2;
  EXPECT_EQ(ProfileCount(small, none, options).outcome, TLayeredResult::Counted);

  // The widest layer holds 82201 states; the ones before it are shared.
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, false);
  class TStopLate final : public TSearchControl {
   public:
    void Report(const TBoardrec&, std::int64_t total) override { last = total; }
    bool StopRequested() override { return last > 150000; }
    std::int64_t last = 0;
  } late;
  TLayeredOptions four;
  four.workers = 4;
  const TLayeredResult r = ProfileCount(Described(p), late, four);
  EXPECT_EQ(r.outcome, TLayeredResult::Stopped);
  EXPECT_GT(r.states, 150000);
  EXPECT_LT(r.states, 297724);  // all the states of the whole count
}

TEST(ProfileCount, OutOfReachWhenALayerPassesTheCap) {
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKL", true, false);
  const TLayeredResult r = Profile(p, 1 << 20);
  EXPECT_EQ(r.outcome, TLayeredResult::TooLarge);
  EXPECT_GT(r.bytes, size_t{1} << 20);  // what it held when it passed the bound
}

TEST(ProfileCount, AppliesUnderDiagRuleOnlyWithFewRepeatedLetters) {
  struct Case {
    const char* letters;
    bool diag;
    bool applies;
  };
  const Case cases[] =
      {
          {"AABBCCDDEEFF", false, true}, {"AABBCCDDEEFF", true, false},
          {"AABBCCDEFGHI", true, true},  {"ABCDEFGHIJKL", true, true},
          {"A.A.A.BBBCCC", true, true},  // full stops are blacks, not a letter with copies
      };
  for (const auto& c : cases)
    EXPECT_EQ(ProfileApplies(c.letters, TRules{true, c.diag}), c.applies) << c.letters;
}

TCountResult Count(const TPuzzle& p, TSolutionCount limit, TSearchControl& control) {
  return CountSolutions(p, limit, control);
}

TEST(ProfileCount, CountSolutionsGivesLargeCountsInFullWithARealFirstBoard) {
  TNoControl none;
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGH", true, false);
  const TCountResult all = Count(p, 0, none);
  EXPECT_EQ(CountToString(all.solutions), "23464824");
  EXPECT_TRUE(all.complete);
  EXPECT_FALSE(all.stopped);
  EXPECT_EQ(all.outcome, TSearchOutcome::Solved);
  EXPECT_TRUE(testing::BruteValid(p.grid, all.first, p.rules)) << TBruteForce::Key(all.first);
  EXPECT_EQ(RecountUnused(all.first, p.letters), "");

  const auto many = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, true);
  const TCountResult sixteen = Count(many, 0, none);
  EXPECT_EQ(CountToString(sixteen.solutions), "17464199440");
  EXPECT_TRUE(sixteen.complete);
  EXPECT_TRUE(testing::BruteValid(many.grid, sixteen.first, many.rules));
}

TEST(ProfileCount, CountSolutionsKeepsToTheLimit) {
  TNoControl none;
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGH", true, false);
  struct Case {
    TSolutionCount limit;
    const char* solutions;
    bool complete;
  };
  const Case cases[] = {
      {1000001, "1000001", false},
      {23464824, "23464824", false},  // reaching the limit proves no more than that many
      {23464825, "23464824", true},
      {2, "2", false},
  };
  for (const auto& c : cases) {
    const TCountResult r = Count(p, c.limit, none);
    EXPECT_EQ(CountToString(r.solutions), c.solutions) << CountToString(c.limit);
    EXPECT_EQ(r.complete, c.complete) << CountToString(c.limit);
    EXPECT_TRUE(testing::BruteValid(p.grid, r.first, p.rules));
  }
}

// Asks to stop once the reported total passes a mark.
class TStopAfter final : public TSearchControl {
 public:
  explicit TStopAfter(std::int64_t mark) : mark_(mark) {}
  void Report(const TBoardrec&, std::int64_t total) override {
    ++reports;
    last = total;
  }
  bool StopRequested() override { return last > mark_; }
  int reports = 0;
  std::int64_t last = 0;

 private:
  std::int64_t mark_;
};

TEST(ProfileCount, StopsWhenAsked) {
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKL", true, false);
  // The control hears from the count at its first pause, a few milliseconds in.
  const auto wide =
      Puzzle({"     ", "     ", "     ", "     "}, "ABCDEFGHIJKLMNOPQRST", true, false);
  TStopAfter atOnce(0);
  TLayeredOptions options;
  options.nodesBefore = 1000;
  options.workers = 1;
  const TLayeredResult direct = ProfileCount(Described(wide), atOnce, options);
  EXPECT_EQ(direct.outcome, TLayeredResult::Stopped);
  EXPECT_GT(direct.states, 0);
  EXPECT_EQ(atOnce.reports, 1);
  EXPECT_EQ(atOnce.last, 1000 + direct.states);

  // Past the search's first nodes the count is in the programme; a stop there keeps what the
  // search had found as a lower bound.
  TStopAfter later(1 << 16);
  const TCountResult counted = CountSolutions(p, 0, later);
  EXPECT_TRUE(counted.stopped);
  EXPECT_FALSE(counted.complete);
  EXPECT_GT(counted.nodes, 1 << 16);
  EXPECT_LT(counted.solutions, TSolutionCount{5848303496});
}

}  // namespace
}  // namespace spandle
