// TComboSet: the arrangements, counts and ranks of the twelve kinds, against the worked
// figures and against brute force over small N and R.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "combinatorics/combo_set.h"

namespace spandle {
namespace {

using Arrangement = std::vector<std::int64_t>;

// The value at which counts past the 64-bit range stop.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// These kinds run through their arrangements backwards. Their rank falls from Count + 1 after
// Setup to 0 once they are finished, where the others rise from 0 to Count + 1.
bool IsDescendingKind(int kind) {
  return kind == 2 || kind == 3 || kind == 5 || kind == 8 || kind == 11;
}

// Positions are numbered from 1, so with R = 2 this copies Selected[1] and Selected[2] and leaves
// out the zeros at either end.
Arrangement Current(const TComboSet& set) {
  return Arrangement(set.Selected + 1, set.Selected + 1 + set.R);
}

// Every arrangement digit-joined, as the worked lists write them ("12 13 14").
std::string Joined(TComboSet& set) {
  std::string out;
  // Runs the set to its end, including the one call that returns false, which moves the rank a
  // last step. Digits are joined without a separator, so items must stay below 10 to be readable.
  while (set.Next()) {
    if (!out.empty()) out += ' ';
    for (std::int64_t v : Current(set)) out += std::to_string(v);
  }
  return out;
}

struct SmallListCase {
  int kind;
  const char* arrangements;
  std::int64_t count;
  // The rank right after Setup, before the first Next.
  std::int64_t start_rank;
};
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const SmallListCase& c, std::ostream* out) { *out << "Kind" << c.kind; }

class SmallListTest : public ::testing::TestWithParam<SmallListCase> {};

TEST_P(SmallListTest, FourItemsTwoPositions) {
  const SmallListCase& c = GetParam();
  TComboSet set;
  // Setup takes the positions first and the items second: two positions, four items.
  ASSERT_EQ(set.Setup(2, 4, static_cast<std::uint8_t>(c.kind)), nullptr);
  EXPECT_EQ(set.Count, c.count);
  // ComboRank belongs to no single set. Check it before another set is set up or stepped.
  EXPECT_EQ(ComboRank, c.start_rank);
  EXPECT_EQ(Joined(set), c.arrangements);
  // With six arrangements, a rising kind goes from 0 through 6 to 7 on the call that returns
  // false. A falling one goes from 7 through 1 to 0.
  EXPECT_EQ(ComboRank, IsDescendingKind(c.kind) ? 0 : c.count + 1);
}

// Kinds 4 and 5 order by the last position first, so 23 comes before 14. Kinds 6 and 7 expect the
// same list, and so do 9 and 10.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, SmallListTest,
    ::testing::Values(SmallListCase{0, "12 13 14 23 24 34", 6, 0},
                      SmallListCase{1, "12 13 14 21 23 24 31 32 34 41 42 43", 12, 0},
                      SmallListCase{2, "34 24 23 14 13 12", 6, 7},
                      SmallListCase{3, "43 42 41 34 32 31 24 23 21 14 13 12", 12, 13},
                      SmallListCase{4, "12 13 23 14 24 34", 6, 0},
                      SmallListCase{5, "34 24 14 23 13 12", 6, 7},
                      SmallListCase{6, "11 12 13 14 21 22 23 24 31 32 33 34 41 42 43 44", 16, 0},
                      SmallListCase{7, "11 12 13 14 21 22 23 24 31 32 33 34 41 42 43 44", 16, 0},
                      SmallListCase{8, "44 43 42 41 34 33 32 31 24 23 22 21 14 13 12 11", 16, 17},
                      SmallListCase{9, "11 12 13 14 22 23 24 33 34 44", 10, 0},
                      SmallListCase{10, "11 12 13 14 22 23 24 33 34 44", 10, 0},
                      SmallListCase{11, "44 34 33 24 23 22 14 13 12 11", 10, 11}),
    [](const ::testing::TestParamInfo<SmallListCase>& tested) {
      return "Kind" + std::to_string(tested.param.kind);
    });

TEST(ComboPermutations, FourItemsThreePositionsThenStaysFinished) {
  TComboSet set;
  set.Setup(3, 4, kPermutationsUp);
  EXPECT_EQ(Joined(set),
            "123 124 132 134 142 143 213 214 231 234 241 243 "
            "312 314 321 324 341 342 412 413 421 423 431 432");
  // 4 x 3 x 2 = 24 arrangements, and the call that ended the list counts as one more.
  EXPECT_EQ(ComboRank, 25);
  std::int64_t used[kComboCapacity + 2];
  // Copies the whole array, guard entries included, so that a change to any flag by a later call
  // would show.
  std::memcpy(used, set.Used, sizeof used);
  for (int call = 0; call < 3; ++call) EXPECT_FALSE(set.Next());
  // Calls that return false still move the rank: 25 + 3. The last arrangement stays in place.
  EXPECT_EQ(ComboRank, 28);
  EXPECT_EQ(Current(set), (Arrangement{4, 3, 2}));
  EXPECT_EQ(std::memcmp(used, set.Used, sizeof used), 0) << "a false call changed the flags";
}

TEST(ComboPermutations, SevenItemsRank3831) {
  TComboSet set;
  set.Setup(7, 7, kPermutationsUp);
  EXPECT_EQ(set.Count, 5040);
  for (int k = 0; k < 3831; ++k) ASSERT_TRUE(set.Next());
  // Rank 3831 has 3830 arrangements before it: 5 x 720 + 1 x 120 + 4 x 24 + 2 x 6 + 1 x 2. Taking
  // items 5, 1, 4, 2 and 1, counted from 0, out of those still left gives 6 2 7 4 3, and then 1 5.
  EXPECT_EQ(Current(set), (Arrangement{6, 2, 7, 4, 3, 1, 5}));
  EXPECT_EQ(ComboRank, 3831);
}

TEST(ComboPermutations, SetupRestartsMidEnumeration) {
  TComboSet set;
  set.Setup(3, 3, kPermutationsUp);
  // Stops after four of six arrangements, with items still marked as used. Setup must clear those
  // marks, or the lists below would lack items.
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(set.Next());
  set.Setup(2, 3, kPermutationsUp);
  EXPECT_EQ(Joined(set), "12 13 21 23 31 32");
  set.Setup(3, 3, kPermutationsUp);
  EXPECT_EQ(Joined(set), "123 132 213 231 312 321");
}

struct LimitCase {
  const char* name;
  std::uint16_t r;
  std::uint16_t n;
  int kind;
  // N and R as Setup leaves them, which may be lower than what was asked for.
  std::uint16_t want_n;
  std::uint16_t want_r;
  std::int64_t want_count;
  // True when Setup must return its error text instead of null; N, R and Count are then 0.
  bool capacity_message;
};
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, LimitsAndCount) {
  const LimitCase& c = GetParam();
  TComboSet set;
  const char* message = set.Setup(c.r, c.n, static_cast<std::uint8_t>(c.kind));
  if (c.capacity_message) {
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message, "Values for N, R, and selected type exceed max values");
  } else {
    EXPECT_EQ(message, nullptr);
  }
  EXPECT_EQ(set.N, c.want_n);
  EXPECT_EQ(set.R, c.want_r);
  EXPECT_EQ(set.Count, c.want_count);
}

// Some figures worked out: 9 positions for 7 items are cut to 7, and 7! = 5040. With repeats R may
// exceed N, so 3 items in 5 positions give 3^5 = 243, and 2 items in 3 unordered positions give 4.
// Ten items in 19 positions would give 10^19, past the 64-bit maximum of about 9.2 x 10^18, so
// that count saturates.
INSTANTIATE_TEST_SUITE_P(
    Counts, LimitTest,
    ::testing::Values(
        LimitCase{"PermutationsRLimitedToN", 9, 7, 1, 7, 7, 5040, false},
        LimitCase{"RepPermutationsKeepRAboveN", 5, 3, 6, 3, 5, 243, false},
        LimitCase{"RepCombinationsKeepRAboveN", 3, 2, 9, 2, 3, 4, false},
        LimitCase{"PermutationsNLimitedTo600", 3, 700, 1, 600, 3, 600LL * 599 * 598, false},
        LimitCase{"CombinationsKeepNAbove600", 3, 700, 0, 700, 3, 56'921'900, false},
        LimitCase{"PermutationsFactorialOneAbove20", 21, 25, 1, 25, 21, 12'650, false},
        LimitCase{"PermutationsAllTwentyFive", 25, 25, 1, 25, 25, 1, false},
        LimitCase{"RepPermutationsExponentTooLarge", 28, 10, 6, 10, 28, 1, false},
        LimitCase{"CombinationsExtendedPrecision", 30, 65, 0, 65, 30, 3'009'106'305'270'645'215LL,
                  false},
        LimitCase{"RepCombinationsSingleItem", 5, 1, 9, 1, 5, 1, false},
        LimitCase{"UnknownKindLimited", 9, 2, 12, 2, 2, 0, false},
        LimitCase{"UnknownKindLimitsN", 3, 700, 200, 600, 3, 0, false},
        // Counts past the 64-bit range saturate.
        LimitCase{"CombinationsSaturate", 33, 67, 0, 67, 33, kMax, false},
        LimitCase{"RepPermutationsDownSaturate", 19, 10, 8, 10, 19, kMax, false},
        LimitCase{"RepPermutationsUp2Saturate", 27, 10, 7, 10, 27, kMax, false},
        LimitCase{"PermutationsDownProductSaturates", 20, 25, 3, 25, 20, kMax, false},
        LimitCase{"RepCombinationsDownSaturate", 300, 400, 11, 400, 300, kMax, false},
        // The capacity error.
        LimitCase{"PermutationsBinomialTooLarge", 9, 600, 1, 0, 0, 0, true},
        LimitCase{"RepCombinationsOverCapacity", 601, 1, 9, 0, 0, 0, true},
        LimitCase{"CombinationsDownOverCapacity", 601, 700, 2, 0, 0, 0, true},
        LimitCase{"RepPermutationsAtCapacity", 600, 1, 6, 1, 600, 1, false}),
    [](const ::testing::TestParamInfo<LimitCase>& tested) {
      // Googletest builds the test's name from this, so each name must be unique and hold only
      // letters, digits or underscores.
      return std::string(tested.param.name);
    });

TEST(ComboSetup, ZeroItemsAndPositionsGiveOneArrangement) {
  for (int kind = 0; kind <= 11; ++kind) {
    TComboSet set;
    // Zero is raised to one for both values, so even an empty request has the single arrangement
    // "1".
    set.Setup(0, 0, static_cast<std::uint8_t>(kind));
    EXPECT_EQ(set.N, 1) << "kind " << kind;
    EXPECT_EQ(set.R, 1) << "kind " << kind;
    EXPECT_EQ(set.Count, 1) << "kind " << kind;
    EXPECT_EQ(Joined(set), "1") << "kind " << kind;
  }
}

TEST(ComboSetup, FailedSetupYieldsNothing) {
  struct Case {
    std::uint16_t r, n;
    int kind;
    std::int64_t rank_after_setup, rank_after_two_calls;
  };
  // The rank moves on calls that return false even though there is nothing to list: two calls add
  // 2 for kinds 1 and 9 and take 2 away for kinds 3 and 5. Kind 3 starts from 1 here, but kind 5
  // from 0.
  for (const Case& c : {Case{9, 600, 1, 0, 2}, Case{9, 600, 3, 1, -1}, Case{601, 5, 9, 0, 2},
                        Case{700, 700, 5, 0, -2}}) {
    TComboSet set;
    ASSERT_NE(set.Setup(c.r, c.n, static_cast<std::uint8_t>(c.kind)), nullptr);
    EXPECT_EQ(set.N, 0);
    EXPECT_EQ(set.R, 0);
    EXPECT_EQ(set.Count, 0);
    EXPECT_EQ(ComboRank, c.rank_after_setup) << "kind " << c.kind;
    EXPECT_FALSE(set.Next());
    EXPECT_FALSE(set.Next());
    EXPECT_EQ(ComboRank, c.rank_after_two_calls) << "kind " << c.kind;
  }
}

TEST(ComboSetup, SaturatedDescendingCountStartsRankAtMaximum) {
  TComboSet set;
  set.Setup(19, 10, kRepPermutationsDown);
  // A falling rank normally starts at Count + 1, which would overflow when Count is already the
  // maximum, so it starts at the maximum itself.
  EXPECT_EQ(ComboRank, kMax);
  ASSERT_TRUE(set.Next());
  EXPECT_EQ(ComboRank, kMax - 1);
  // Parentheses matter here: this is nineteen tens, while braces would make a list of two items.
  EXPECT_EQ(Current(set), Arrangement(19, 10));
}

TEST(ComboSetup, UnknownKindNeverYields) {
  TComboSet set;
  set.Setup(3, 5, 12);
  const Arrangement initial = Current(set);
  EXPECT_EQ(initial, (Arrangement{1, 2, 2}));
  EXPECT_EQ(set.Count, 0);
  EXPECT_EQ(ComboRank, 0);
  for (int call = 0; call < 3; ++call) EXPECT_FALSE(set.Next());
  // Unlike the known kinds, an unknown one leaves the rank alone when Next returns false.
  EXPECT_EQ(ComboRank, 0);
  EXPECT_EQ(Current(set), initial);
}

// Brute force: every tuple over 1..n of length r in lexicographic order, filtered per kind.
std::vector<Arrangement> Expected(int kind, int n, int r) {
  std::vector<Arrangement> all;
  Arrangement t(r, 1);
  while (true) {
    all.push_back(t);
    // Counts like an odometer: trailing positions that have reached n go back to 1, and the next
    // one to the left rises. With n = 4, 1 4 becomes 2 1. When no position is left to raise, all
    // n^r tuples have been listed.
    int p = r - 1;
    while (p >= 0 && t[p] == n) t[p--] = 1;
    if (p < 0) break;
    ++t[p];
  }
  // Finds the rising kind that a falling one reverses: 2 to 0, 3 to 1, 5 to 4, 8 to 6 and 11 to 9.
  const int base = IsDescendingKind(kind) ? (kind == 3 ? 1 : kind == 5 ? 4 : kind - 2) : kind;
  std::vector<Arrangement> out;
  for (const Arrangement& a : all) {
    bool keep = true;
    for (int j = 1; j < r; ++j) {
      // Strictly rising values leave one order of each choice without repeats; kind 9 below allows
      // equal neighbours too. Base 6 has no filter and keeps every tuple.
      if (base == 0 || base == 4) keep = keep && a[j - 1] < a[j];
      if (base == 9) keep = keep && a[j - 1] <= a[j];
    }
    if (base == 1) {
      // Sorts a copy so that equal items become neighbours; the arrangement itself keeps its
      // order.
      Arrangement sorted = a;
      std::sort(sorted.begin(), sorted.end());
      keep = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    if (keep) out.push_back(a);
  }
  if (base == 4) {
    std::sort(out.begin(), out.end(), [](const Arrangement& x, const Arrangement& y) {
      // Compares from the last position backwards, so 2 3 comes before 1 4 because 3 is less than
      // 4.
      return std::lexicographical_compare(x.rbegin(), x.rend(), y.rbegin(), y.rend());
    });
  }
  // The two differ only for falling kinds, whose list is the rising one turned round.
  if (base != kind) std::reverse(out.begin(), out.end());
  return out;
}

TEST(ComboBruteForce, EveryKindMatchesForSmallSizes) {
  // Kinds 7 and 10 are left out; their order is checked by the small lists above.
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 8, 9, 11}) {
    const bool repeats = kind >= 6;
    for (int n = 1; n <= 6; ++n) {
      // With repeats R may pass N, so it runs to 5 even for one item. Without them it stops at N.
      for (int r = 1; r <= (repeats ? 5 : n); ++r) {
        SCOPED_TRACE("kind " + std::to_string(kind) + " n " + std::to_string(n) + " r " +
                     std::to_string(r));
        TComboSet set;
        set.Setup(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(n),
                  static_cast<std::uint8_t>(kind));
        const std::vector<Arrangement> want = Expected(kind, n, r);
        // Must stop the test on failure, as the loop below takes one arrangement from the set for
        // each expected one.
        ASSERT_EQ(set.Count, static_cast<std::int64_t>(want.size()));
        const bool down = IsDescendingKind(kind);
        for (std::size_t k = 0; k < want.size(); ++k) {
          ASSERT_TRUE(set.Next()) << "call " << k + 1;
          ASSERT_EQ(Current(set), want[k]) << "call " << k + 1;
          const auto position = static_cast<std::int64_t>(k) + 1;
          // For six arrangements the ranks are 1 to 6 going up, and 6 down to 1 going down.
          ASSERT_EQ(ComboRank, down ? set.Count - position + 1 : position);
          // The entries on either side of the R positions must stay 0 throughout.
          ASSERT_EQ(set.Selected[0], 0);
          ASSERT_EQ(set.Selected[r + 1], 0);
          for (int v = 0; v <= n + 1; ++v) {
            // Only kinds 1 and 3 mark the items they hold. For the others each flag stays 0, as do
            // the entries for 0 and n + 1.
            const bool held = (kind == 1 || kind == 3) && v >= 1 && v <= n &&
                              std::find(want[k].begin(), want[k].end(), v) != want[k].end();
            ASSERT_EQ(set.Used[v], held ? 1 : 0) << "item " << v;
          }
        }
        std::int64_t used[kComboCapacity + 2];
        std::memcpy(used, set.Used, sizeof used);
        for (int call = 0; call < 3; ++call) ASSERT_FALSE(set.Next());
        EXPECT_EQ(Current(set), want.back());
        EXPECT_EQ(std::memcmp(used, set.Used, sizeof used), 0);
        // After the last arrangement the rank is 1 going down or Count going up, and three more
        // calls move it by three.
        EXPECT_EQ(ComboRank, down ? -2 : set.Count + 3);
      }
    }
  }
}

TEST(ComboSharedInstance, StepsLikeAnyOther) {
  // The shared object keeps its state between uses, so it needs a Setup before it is stepped.
  SharedComboSet.Setup(2, 3, kPermutationsUp);
  EXPECT_EQ(Joined(SharedComboSet), "12 13 21 23 31 32");
}

}  // namespace
}  // namespace spandle
