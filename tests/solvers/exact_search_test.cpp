// The exact search cut into turns, as the count runs it: a turn that stops inside sub-boards
// leaves them unfinished in the table, and the next turn must search them again rather than
// take them as counted. Within a turn the root's branches may take turns as well, each cut
// branch's solutions counted beside the others' and afresh when it is taken up again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "puzzle/rules.h"
#include "solvers/exact/exact_message.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_search.h"

namespace spandle {
namespace {

// A random 4 x 4 or 5 x 4 board under ConsecRule (and DiagRule half the time): a black or
// two, a given now and then, and letters of A..L, some of them twice, with up to four cells
// left over for blacks.
struct TDrawn {
  TBoardrec board;
  std::string toPlace;
  TRules rules;
};

TDrawn Draw(std::mt19937& rng) {
  TDrawn d{TBoardrec(4 + static_cast<int>(rng() % 2), 4, kBlank), "", TRules{}};
  d.rules.ConsecRule = true;
  d.rules.DiagRule = rng() % 2 == 0;
  const int cells = d.board.Cols() * d.board.Rows();
  int blanks = cells;
  for (int k = static_cast<int>(rng() % 3); k > 0; --k) {
    char& cell =
        d.board.at({static_cast<int>(rng() % d.board.Cols()), static_cast<int>(rng() % 4)});
    if (cell == kBlank) {
      cell = kBlack;
      --blanks;
    }
  }
  if (rng() % 3 == 0) {
    char& cell =
        d.board.at({static_cast<int>(rng() % d.board.Cols()), static_cast<int>(rng() % 4)});
    if (cell == kBlank) {
      cell = static_cast<char>('A' + rng() % 8);
      --blanks;
    }
  }
  const int letters = blanks - static_cast<int>(rng() % 5);
  while (static_cast<int>(d.toPlace.size()) < letters) {
    const char letter = static_cast<char>('A' + rng() % 12);
    d.toPlace += letter;
    if (rng() % 3 == 0 && static_cast<int>(d.toPlace.size()) < letters) d.toPlace += letter;
  }
  return d;
}

// The board a count shows: every blank filled, the givens kept, the rules kept.
::testing::AssertionResult ShowsSolution(const TExactModel& model, const TExactSearch& search,
                                         TRules rules) {
  if (!search.HasFirst()) return ::testing::AssertionFailure() << "no board";
  const TBoardrec board = model.Board(search.First());
  for (int v = 0; v < model.Vars(); ++v)
    if (board.at(model.Cell(v)) == kBlank) return ::testing::AssertionFailure() << "a blank left";
  const TVerification verified = VerifyBoard(board, "", rules);
  if (!verified.valid) return ::testing::AssertionFailure() << verified.message;
  return ::testing::AssertionSuccess();
}

// The count of a model's completions, where it takes a few milliseconds at most.
std::optional<TSolutionCount> QuickCount(const TExactModel& model) {
  if (!model.Placeable()) return std::nullopt;
  TNoControl none;
  TExactSearch whole(model, none);
  whole.SetNodeLimit(8000);
  const TSolutionCount all = whole.Count(model.Root(), 0);
  if (whole.Stopped()) return std::nullopt;
  return all;
}

TEST(ExactSearch, CountsCutIntoTurnsAgreeWithOneCount) {
  std::mt19937 rng(2512);
  int cut = 0;
  for (int n = 0; n < 150; ++n) {
    const TDrawn d = Draw(rng);
    const TExactModel model(d.board, d.toPlace, d.rules);
    const std::optional<TSolutionCount> quick = QuickCount(model);
    if (!quick) continue;
    const TSolutionCount all = *quick;
    TNoControl none;
    SCOPED_TRACE(d.toPlace + (d.rules.DiagRule ? " both rules" : " consec"));
    for (const bool interleaved : {false, true})
      for (const TSolutionCount limit : {0, 1, 2, 3}) {
        // Turns of a few nodes, each branching the other way, as the count takes them; the
        // root's branches in turns within each when interleaved.
        TExactSearch turns(model, none);
        turns.SetInterleaved(interleaved, 2);  // branches cut every few nodes
        TSolutionCount found = 0;
        for (std::int64_t spend = 3;; spend *= 2) {
          turns.SetNodeLimit(turns.Nodes() + spend);
          found = turns.Count(model.Root(), limit);
          if (!turns.Stopped()) break;
          ++cut;
          turns.SetLetterFirst(!turns.LetterFirst());
        }
        // A count to a limit may pass it by a tabled sub-board's solutions at once.
        const auto capped = [&](TSolutionCount c) { return limit && c > limit ? limit : c; };
        EXPECT_EQ(CountToString(capped(found)), CountToString(capped(all)))
            << "limit " << CountToString(limit) << (interleaved ? ", interleaved" : "");
        EXPECT_EQ(turns.HasFirst(), all > 0);
        if (all > 0) {
          EXPECT_TRUE(ShowsSolution(model, turns, d.rules));
        }
      }
  }
  EXPECT_GT(cut, 700);  // most counts were cut short, many of them inside tabled sub-boards
}

// The root's branches in turns from one node up: cut branches that have found solutions are
// counted beside the others for the limit, and afresh when taken up again.
TEST(ExactSearch, InterleavedCountsReachTheirLimitOnlyWithThatManySolutions) {
  std::mt19937 rng(4242);
  int counted = 0;
  for (int n = 0; n < 600; ++n) {
    const TDrawn d = Draw(rng);
    const TExactModel model(d.board, d.toPlace, d.rules);
    const std::optional<TSolutionCount> quick = QuickCount(model);
    if (!quick || *quick == 0) continue;
    const TSolutionCount all = *quick;
    ++counted;
    TNoControl none;
    SCOPED_TRACE(d.toPlace + (d.rules.DiagRule ? " both rules" : " consec"));
    for (const TSolutionCount limit : {1, 2, 3, 5, 40}) {
      TExactSearch search(model, none);
      search.SetInterleaved(true, 1);
      const TSolutionCount found = search.Count(model.Root(), limit);
      EXPECT_EQ(CountToString(found >= limit ? limit : found),
                CountToString(all >= limit ? limit : all))
          << "limit " << CountToString(limit);
      EXPECT_EQ(search.Complete(), all < limit);
      EXPECT_TRUE(ShowsSolution(model, search, d.rules));
      // A count that went through every branch has none left.
      EXPECT_EQ(search.Complete() ? search.RootBranchesLeft() : 0, 0);
      EXPECT_LE(search.RootBranchesLeft(), search.RootBranches());
    }
  }
  EXPECT_GT(counted, 50);
}

// A count stopped at its node limit keeps its place in the root's turns, and the branches it
// finished, for the next count of the same root and limit that branches the same way. A count
// of another root starts its turns afresh: the branches kept are not its own, and skipping
// those marked finished would lose solutions. Nor is anything lost between a count's turns.
TEST(ExactSearch, KeptTurnsGoOnOnlyInACountOfTheSameRootAndLimit) {
  std::mt19937 rng(9001);
  constexpr TSolutionCount kHigh = 1000;  // above every count here: counts in full, in turns
  int checked = 0;
  for (int n = 0; n < 400 && checked < 30; ++n) {
    const TDrawn d = Draw(rng);
    const TExactModel model(d.board, d.toPlace, d.rules);
    const std::optional<TSolutionCount> quick = QuickCount(model);
    if (!quick || *quick == 0 || *quick >= kHigh) continue;
    TExactState other = model.Root();
    const int v = std::countr_zero(other.open);
    const TTypeMask domain = model.Domain(other, v);
    if (std::popcount(domain) < 2 || !model.Forbid(other, v, domain & -domain)) continue;
    TNoControl none;
    TExactSearch fresh(model, none);
    const TSolutionCount otherAll = fresh.Count(other, 0);
    SCOPED_TRACE(d.toPlace + (d.rules.DiagRule ? " both rules" : " consec"));
    for (const std::int64_t spend : {16, 64, 256}) {
      TExactSearch search(model, none);
      search.SetInterleaved(true, 1);
      search.SetNodeLimit(spend);
      search.Count(model.Root(), kHigh);
      if (!search.Stopped()) continue;
      ++checked;
      search.SetNodeLimit(std::numeric_limits<std::int64_t>::max());
      EXPECT_EQ(CountToString(search.Count(other, kHigh)), CountToString(otherAll));
      search.SetNodeLimit(search.Nodes() + spend);
      search.Count(model.Root(), kHigh);
      search.SetNodeLimit(std::numeric_limits<std::int64_t>::max());
      EXPECT_EQ(CountToString(search.Count(model.Root(), kHigh - 1)), CountToString(*quick));
    }
  }
  EXPECT_GE(checked, 30);
}

// A count to 2 that meets a solution other than the one an earlier count of its root found
// has two; meeting the same one again, it has one. The roots here keep a drawn board's first
// solution in ever more cells, to the last with two solutions or more and the first with one;
// the earlier count branches on the letters and stops soon after its first solution, and the
// next one branches on the cells.
TEST(ExactSearch, CountsToTwoTakeTheSolutionOfAnEarlierCount) {
  std::mt19937 rng(31);
  TNoControl none;
  // The solutions of a root, up to 2.
  const auto countOf = [&](const TExactModel& model, const TExactState& root) {
    TExactSearch fresh(model, none);
    const TSolutionCount found = fresh.Count(root, 2);
    return found > 2 ? 2 : found;
  };
  std::array<int, 2> checked{};  // roots of one solution, and of several
  for (int n = 0; n < 400 && (checked[0] < 25 || checked[1] < 25); ++n) {
    // An empty 5 x 5 under both rules, 24 letters in a row of codes, two or three of each.
    TDrawn d{TBoardrec(5, 5, kBlank), "", TRules{}};
    d.rules.ConsecRule = d.rules.DiagRule = true;
    for (char kind = static_cast<char>('A' + rng() % 4); d.toPlace.size() < 24; ++kind)
      for (int copies = 2 + static_cast<int>(rng() % 2); copies > 0 && d.toPlace.size() < 24;
           --copies)
        d.toPlace += kind;
    const TExactModel model(d.board, d.toPlace, d.rules);
    TExactSearch first(model, none);
    first.SetNodeLimit(20000);
    if (first.Count(model.Root(), 1) == 0) continue;
    const TExactState solution = first.First();
    // The cells kept, in a drawn order.
    std::array<int, kMaxCells> order{};
    for (int v = 0; v < model.Vars(); ++v) order[v] = v;
    std::shuffle(order.begin(), order.begin() + model.Vars(), rng);
    TExactState root = model.Root(), before = root;
    for (int i = 0; i < model.Vars() && countOf(model, root) > 1; ++i) {
      const int v = order[i];
      before = root;
      model.Forbid(root, v, model.Domain(root, v) & ~(TTypeMask{1} << solution.value[v]));
    }
    SCOPED_TRACE(d.toPlace + (d.rules.DiagRule ? " both rules" : " consec"));
    for (const TExactState& start : {root, before}) {
      const TSolutionCount all = countOf(model, start);
      if (all == 0) continue;
      std::optional<TExactSearch> search;
      for (std::int64_t spend = 1; spend < 400; ++spend) {
        search.emplace(model, none);
        search->SetLetterFirst(true);
        search->SetNodeLimit(spend);
        search->Count(start, 2);
        if (!search->Stopped() || search->HasFirst()) break;
      }
      if (!search->Stopped() || !search->HasFirst()) continue;
      ++checked[all > 1];
      search->SetLetterFirst(false);
      search->SetNodeLimit(std::numeric_limits<std::int64_t>::max());
      const TSolutionCount found = search->Count(start, 2);
      EXPECT_EQ(CountToString(found > 2 ? 2 : found), CountToString(all));
      EXPECT_TRUE(ShowsSolution(model, *search, d.rules));
    }
  }
  EXPECT_GE(checked[0], 25);
  EXPECT_GE(checked[1], 25);
}

// Letters apart in code, once each but for one pair, leave most cells of an empty board tied to
// no other under both rules: those are counted at once, not branched on, however many are
// open.
TEST(ExactSearch, CountsTheCellsThatNothingTiesAtOnce) {
  TRules rules;
  rules.ConsecRule = rules.DiagRule = true;
  const TExactModel model(TBoardrec(5, 5, kBlank), "AACEGIKMOQSUW", rules);
  TNoControl none;
  TExactSearch search(model, none);
  search.SetNodeLimit(1000);
  EXPECT_EQ(CountToString(search.Count(model.Root(), 0)), "7555887795456000");
  EXPECT_FALSE(search.Stopped());
}

// A count whose solutions all lie in sub-boards an earlier count tabled shows a board found
// before only where that board completes its own root: here the root rules out the letter the
// earlier board has at one cell.
TEST(ExactSearch, ShowsOnlyABoardOfItsOwnRoot) {
  std::mt19937 rng(77);
  int checked = 0;
  for (int n = 0; n < 300 && checked < 25; ++n) {
    const TDrawn d = Draw(rng);
    const TExactModel model(d.board, d.toPlace, d.rules);
    if (!model.Placeable()) continue;
    TNoControl none;
    TExactSearch search(model, none);
    search.SetNodeLimit(8000);
    if (search.Count(model.Root(), 0) < 2 || search.Stopped()) continue;
    search.SetNodeLimit(std::numeric_limits<std::int64_t>::max());
    const TExactState seen = search.First();
    TExactState root = model.Root();
    const int v = std::countr_zero(root.open);
    if (!model.Forbid(root, v, TTypeMask{1} << seen.value[v])) continue;
    TExactSearch fresh(model, none);
    const TSolutionCount expected = fresh.Count(root, 0);
    SCOPED_TRACE(d.toPlace + (d.rules.DiagRule ? " both rules" : " consec"));
    EXPECT_EQ(CountToString(search.Count(root, 0)), CountToString(expected));
    if (expected == 0) continue;
    ++checked;
    ASSERT_TRUE(search.HasFirst());
    EXPECT_NE(search.First().value[v], seen.value[v]);
    EXPECT_TRUE(ShowsSolution(model, search, d.rules));
  }
  EXPECT_EQ(checked, 25);
}

}  // namespace
}  // namespace spandle
