// The letter-by-letter counts (distinct letters, and kind by kind) against the plain
// enumeration, the depth-first search and the profile count; their memory bound, stops and
// progress; and the count's choice of scheme.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "puzzle/analysis.h"
#include "solvers/brute_force.h"
#include "solvers/exact/exact_kind_count.h"
#include "solvers/exact/exact_letter_count.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_profile_count.h"
#include "solvers/exact/exact_search.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/count_progress.h"
#include "solvers/solver_cases.h"

namespace spandle {
namespace {

using testing::Describe;
using testing::Described;
using testing::LettersToPlace;
using testing::Puzzle;
using testing::TBruteForce;

bool Fits(const TPuzzle& p) { return TExactModel(p.grid, LettersToPlace(p), p.rules).Placeable(); }

// Two threads at most: the tests run side by side.
TLayeredOptions TwoThreads() {
  TLayeredOptions options;
  options.workers = 2;
  return options;
}

TLayeredResult Distinct(const TPuzzle& p, const TLayeredOptions& options = TwoThreads()) {
  TNoControl none;
  return LetterCount(Described(p), none, options);
}

TLayeredResult Kinds(const TPuzzle& p, const TLayeredOptions& options = TwoThreads()) {
  TNoControl none;
  return KindCount(Described(p), none, options);
}

TSolutionCount SearchCount(const TPuzzle& p) {
  TNoControl none;
  const TExactModel model(p.grid, LettersToPlace(p), p.rules);
  TExactSearch search(model, none);
  return search.Count(model.Root(), 0);
}

// The letters a random puzzle places: each once, each once or twice, or drawn at random.
enum class TLetters { Distinct, Paired, Repeated };

// A random puzzle on up to 4 x 4: blacked-out cells, givens, and letters of A..H to place.
TPuzzle RandomPuzzle(std::mt19937& rng, int maxBlanks, TLetters mode) {
  const std::string alphabet = "ABCDEFGH";
  const int cols = 3 + static_cast<int>(rng() % 2), rows = 3 + static_cast<int>(rng() % 2);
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
        board[c][r] = alphabet[rng() % alphabet.size()];
        letters += board[c][r];
        --blanks;
      }
    }
  if (mode == TLetters::Repeated) {
    const int toPlace = blanks == 0 ? 0 : static_cast<int>(rng() % (blanks + 2));
    for (int i = 0; i < toPlace; ++i) letters += alphabet[rng() % kinds];
  } else {
    // Kinds of A..H, given or not, each to place once (or, when paired, once or twice), as
    // many letters as the blanks take and at times one more.
    std::string pool = alphabet;
    std::shuffle(pool.begin(), pool.end(), rng);
    const int most = static_cast<int>(rng() % (blanks + 2));
    int placed = 0;
    for (size_t i = 0; i < pool.size() && placed < most; ++i) {
      const int copies = mode == TLetters::Paired && placed + 1 < most && rng() % 2 ? 2 : 1;
      letters += std::string(copies, pool[i]);
      placed += copies;
    }
  }
  std::shuffle(letters.begin(), letters.end(), rng);
  return {board, letters, TRules{rng() % 3 != 0, rng() % 2 == 0}};
}

TEST(LayeredCount, AgreeWithBruteForceOnRandomSmallPuzzles) {
  std::mt19937 rng(4411);
  const TLetters modes[] = {TLetters::Distinct, TLetters::Paired, TLetters::Repeated};
  int distinctSeen = 0, pairedSeen = 0, thriceSeen = 0;
  for (int n = 0; n < 750; ++n) {
    const TPuzzle p = RandomPuzzle(rng, 9, modes[n % 3]);
    if (!Fits(p)) continue;
    SCOPED_TRACE(Describe(p));
    const std::string toPlace = LettersToPlace(p);
    const TBruteForce brute(p.grid, toPlace, p.rules, testing::TGivenPairs::Untested);
    const std::string expected = std::to_string(brute.Solutions().size());
    const TLayeredResult kinds = Kinds(p);
    ASSERT_EQ(kinds.outcome, TLayeredResult::Counted);
    EXPECT_EQ(CountToString(kinds.count), expected);
    if (PairedApplies(toPlace)) {
      ++(DistinctApplies(toPlace) ? distinctSeen : pairedSeen);
      const TLayeredResult letters = Distinct(p);
      ASSERT_EQ(letters.outcome, TLayeredResult::Counted);
      EXPECT_EQ(CountToString(letters.count), expected);
    } else {
      ++thriceSeen;
    }
  }
  EXPECT_GT(distinctSeen, 150);
  EXPECT_GT(pairedSeen, 150);
  EXPECT_GT(thriceSeen, 30);
}

// Boards of twelve to sixteen cells, beyond the plain enumeration: against the search and the
// profile count.
TEST(LayeredCount, AgreeWithSearchAndProfileOnLargerBoards) {
  std::mt19937 rng(9902);
  const TLetters modes[] = {TLetters::Distinct, TLetters::Paired, TLetters::Repeated};
  for (int n = 0; n < 90; ++n) {
    TPuzzle p = RandomPuzzle(rng, 12, modes[n % 3]);
    if (!Fits(p)) continue;
    SCOPED_TRACE(Describe(p));
    const std::string toPlace = LettersToPlace(p);
    const std::string expected = CountToString(SearchCount(p));
    EXPECT_EQ(CountToString(Kinds(p).count), expected);
    if (PairedApplies(toPlace)) {
      EXPECT_EQ(CountToString(Distinct(p).count), expected);
    }
    if (ProfileApplies(toPlace, p.rules)) {
      TNoControl none;
      const TLayeredResult profile = ProfileCount(Described(p), none, TwoThreads());
      EXPECT_EQ(CountToString(profile.count), expected);
    }
  }
}

TEST(LayeredCount, KnownLargeCounts) {
  const std::vector<std::string> open4{"    ", "    ", "    ", "    "};
  struct TCase {
    TPuzzle puzzle;
    const char* count;
  };
  const std::vector<TCase> cases = {
      {Puzzle(open4, "ABCDEFGH", true, false), "23464824"},
      {Puzzle(open4, "ABCDEFGHIJKL", true, false), "5848303496"},
      {Puzzle(open4, "ABCDEFGHIJKLMNOP", true, false), "17464199440"},
      // The row, column and diagonal rule parts no two distinct letters.
      {Puzzle(open4, "ABCDEFGHIJKLMNOP", true, true), "17464199440"},
      // 16 letters and no rule: 16!.
      {Puzzle(open4, "ABCDEFGHIJKLMNOP", false, false), "20922789888000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Describe(c.puzzle));
    EXPECT_EQ(CountToString(Distinct(c.puzzle).count), c.count);
    EXPECT_EQ(CountToString(Kinds(c.puzzle).count), c.count);
  }
}

// Kinds of one and two copies in every order along the chain of codes (a pair after a pair,
// after a single, before one, at the ends), with surplus blanks, givens and both rules: the
// dense layers split by pairs of cells against the kind-by-kind count and the search.
TEST(LayeredCount, PairedLettersAgreeWithKindsAndSearch) {
  struct TCase {
    TPuzzle puzzle;
    bool search;  // the search finishes it within a test's time
  };
  const std::vector<TCase> cases = {
      {Puzzle({"    ", "    ", "    ", "    "}, "AABBCDDEFFG", true, false), true},
      {Puzzle({"    ", "    ", "    ", "    "}, "ABBCDDEEFGGH", true, false), true},
      {Puzzle({" B  ", "    ", "   .", "    "}, "BAABCCDEEFG", true, true), true},
      {Puzzle({".    ", "  .  ", "     ", ".   ."}, "AABCDDEFGHHIJ", true, false), false},
      {Puzzle({"     ", " .   ", "     ", "    ."}, "ABBCCDEFFGHHI", true, false), false},
      {Puzzle({"  C  ", "     ", "   F ", "     "}, "CFABBCDEEFGGH", true, false), false},
      {Puzzle({"     ", "     ", "     ", "     "}, "AABBCDDEEFGH", true, true), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Describe(c.puzzle));
    ASSERT_TRUE(PairedApplies(LettersToPlace(c.puzzle)));
    const TLayeredResult letters = Distinct(c.puzzle);
    ASSERT_EQ(letters.outcome, TLayeredResult::Counted);
    EXPECT_EQ(CountToString(letters.count), CountToString(Kinds(c.puzzle).count));
    if (c.search) {
      EXPECT_EQ(CountToString(letters.count), CountToString(SearchCount(c.puzzle)));
    }
  }
}

// Past 20 cells the letter-by-letter layers hold 128-bit entries: the step from 64-bit layers
// and the steps between wide ones, split by a cell or by a pair of cells (counts checked once
// against the kind-by-kind count, which takes seconds on them), and a count past 2^64.
TEST(LayeredCount, WideLayersPastTwentyCells) {
  const std::vector<std::string> threeBlacks{" .   ", "     ", "     ", " .   ", "    ."};
  struct TCase {
    TPuzzle puzzle;
    const char* count;
  };
  const std::vector<TCase> cases = {
      {Puzzle(threeBlacks, "AACCEEGGIIKKMMOOQQSTUV", true, false), "71825151440609280"},
      {Puzzle(threeBlacks, "AACCEEGGIIKKMMOOQRRSST", true, false), "4726413458081280"},
      // 22!
      {Puzzle(threeBlacks, "ABCDEFGHIJKLMNOPQRSTUV", false, false), "1124000727777607680000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Describe(c.puzzle));
    EXPECT_EQ(CountToString(Distinct(c.puzzle).count), c.count);
  }
}

// Under ConsecRule alone the count takes letters of one or two copies to the dense layers.
TEST(LayeredCount, CountSolutionsTakesPairedLettersToTheDenseLayers) {
  const auto p = Puzzle({".    ", "  .  ", "     ", ".   ."}, "AABCDDEFGHHIJ", true, false);
  std::set<std::string> schemes;
  TCountOptions options;
  options.progress = [&](const TCountProgress& step) { schemes.insert(step.scheme); };
  TNoControl none;
  const TCountResult r = CountSolutions(p, 0, none, options);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(CountToString(r.solutions), CountToString(Kinds(p).count));
  EXPECT_EQ(schemes, std::set<std::string>{"letters"});
}

// Boards that mirrors and turns keep, where the kind-by-kind count merges a state with its
// images; a given that breaks the symmetry must keep them apart.
TEST(LayeredCount, SymmetricBoardsAgreeWithTheSearch) {
  const std::vector<TPuzzle> cases = {
      Puzzle({"    ", "    ", "    ", "    "}, "AABBCCDDEEF", true, false),
      Puzzle({"    ", "    ", "    ", "    "}, "AAABBBCCCDD", true, true),
      Puzzle({"     ", "     ", "     "}, "AABBCCDDEEFF", true, false),
      Puzzle({"    ", " .. ", " .. ", "    "}, "AABBCCDD", true, true),
      Puzzle({"     ", "     ", "     ", "     "}, "AABBCCDDEE", true, true),
      Puzzle({"A    ", "     ", "     ", "     "}, "AAABBCCDDEE", true, false),
      Puzzle({"    ", " B  ", "    ", "    "}, "BAACCDDEEF", true, false),
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(Describe(p));
    EXPECT_EQ(CountToString(Kinds(p).count), CountToString(SearchCount(p)));
  }
}

TEST(LayeredCount, MemoryBoundGivesTooLarge) {
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, false);
  TLayeredOptions small = TwoThreads();
  small.memoryLimit = 64 << 10;
  const TLayeredResult distinct = Distinct(p, small);
  EXPECT_EQ(distinct.outcome, TLayeredResult::TooLarge);
  EXPECT_EQ(distinct.bytes, LetterCountBytes(Described(p)));
  EXPECT_GT(distinct.bytes, small.memoryLimit);
  EXPECT_EQ(distinct.states, 0);  // refused before anything was built

  // Split by pairs of cells, with the pairs through each cell summed beside them.
  const auto paired = Puzzle({"    ", "    ", "    ", "    "}, "AABBCDDEFFGGH", true, false);
  const TLayeredResult pairs = Distinct(paired, small);
  EXPECT_EQ(pairs.outcome, TLayeredResult::TooLarge);
  EXPECT_EQ(pairs.bytes, LetterCountBytes(Described(paired)));
  EXPECT_GT(pairs.bytes, small.memoryLimit);
  EXPECT_EQ(pairs.states, 0);

  const auto repeated = Puzzle({"    ", "    ", "    ", "    "}, "AABBCCDDEEFFGGHH", true, false);
  const TLayeredResult kinds = Kinds(repeated, small);
  EXPECT_EQ(kinds.outcome, TLayeredResult::TooLarge);
  EXPECT_GT(kinds.bytes, small.memoryLimit);
  // With room, the same count finishes within what it states.
  const TLayeredResult whole = Kinds(repeated);
  ASSERT_EQ(whole.outcome, TLayeredResult::Counted);
  EXPECT_EQ(CountToString(whole.count), CountToString(SearchCount(repeated)));
  EXPECT_GT(whole.bytes, small.memoryLimit);
}

// Stops at its first pause, after counting the reports and progress it was given.
class TStopAtFirstPoll final : public TSearchControl {
 public:
  void Report(const TBoardrec&, std::int64_t) override { ++reports; }
  bool StopRequested() override { return true; }
  int reports = 0;
};

TEST(LayeredCount, StopsAndTellsProgress) {
  const auto p = Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, false);
  std::vector<TCountProgress> seen;
  TLayeredOptions options = TwoThreads();
  options.progress = [&](const TCountProgress& step) { seen.push_back(step); };
  TNoControl none;
  const TLayeredResult whole = LetterCount(Described(p), none, options);
  ASSERT_EQ(whole.outcome, TLayeredResult::Counted);
  ASSERT_GE(seen.size(), 16u);  // one report at each layer at least
  EXPECT_STREQ(seen.front().scheme, "letters");
  EXPECT_EQ(seen.front().layer, 1);
  EXPECT_EQ(seen.back().layers, 16);
  EXPECT_EQ(seen.back().layer, 16);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].layer, seen[i - 1].layer);
    EXPECT_GE(seen[i].states, seen[i - 1].states);
  }

  // A 5 x 5 count with many layers runs past the first pause (a few milliseconds) and stops.
  const auto big =
      Puzzle({"     ", "     ", "     ", "     ", "     "}, "ABCDEFGHIJKLMNOPQRSTU", true, false);
  for (const bool kinds : {false, true}) {
    TStopAtFirstPoll stop;
    const std::string toPlace = LettersToPlace(big);
    const TLayeredResult r = kinds ? KindCount(Described(big), stop, TwoThreads())
                                   : LetterCount(Described(big), stop, TwoThreads());
    EXPECT_EQ(r.outcome, TLayeredResult::Stopped);
    EXPECT_EQ(stop.reports, 1);
  }
}

TEST(LayeredCount, CountSolutionsSaysWhenMemoryRunsOut) {
  const auto p =
      Puzzle({"     ", "     ", "     ", "     ", "     "}, "ABCDEFGHIJKLMNOPQRST", true, false);
  TNoControl none;
  TCountOptions options;
  options.memoryLimit = 1 << 20;
  const TCountResult r = CountSolutions(p, 0, none, options);
  EXPECT_FALSE(r.complete);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.outcome, TSearchOutcome::Solved);  // the probe's solutions stand
  EXPECT_GT(r.solutions, 0u);
  EXPECT_NE(r.message.find("The count needs "), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("its limit is 1 MB."), std::string::npos) << r.message;
  // A capped count still reaches its cap by the search.
  const TCountResult capped = CountSolutions(p, 1000001, none, options);
  EXPECT_EQ(CountToString(capped.solutions), "1000001");
  EXPECT_FALSE(capped.complete);
  EXPECT_TRUE(capped.message.empty());
}

TEST(LayeredCount, ProgressTextAndBox) {
  TCountProgress p;
  p.scheme = "kinds";
  p.layer = 3;
  p.layers = 6;
  p.states = 1234567;
  p.elapsedMs = 61000.0;
  EXPECT_EQ(CountProgressText(p), "layer 3 of 6 (kinds), 1,234,567 states, 61.0 s");
  TCountProgressBox box;
  TCountProgress taken;
  EXPECT_FALSE(box.Take(taken));
  box.Put(p);
  p.layer = 4;
  box.Put(p);
  ASSERT_TRUE(box.Take(taken));
  EXPECT_EQ(taken.layer, 4);  // the latest
  EXPECT_FALSE(box.Take(taken));
}

}  // namespace
}  // namespace spandle
