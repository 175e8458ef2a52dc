// The exact solver's depth-first count with closed-form leaves and a table of sub-boards.
#include "solvers/exact/exact_search.h"

#include <array>
#include <bit>
#include <utility>

#include "solvers/exact/exact_free_cells.h"
#include "solvers/exact/exact_neighbours.h"
#include "solvers/jobs/popcount_clones.h"

namespace spandle {
namespace {

// Small sub-boards are cheaper to solve again than to look up; the table stops growing at its
// bound, so memory stays bounded on any puzzle.
constexpr int kMinTabledOpen = 4;
// Under DiagRule, the open cells beyond which all of them are taken as tied to one another.
constexpr int kAllTiedOpen = 12;
constexpr size_t kMaxTableEntries = 1 << 20;
// A sub-board entered but not finished: never met again within one count, since a sub-board
// cannot contain itself. One met again was left by an earlier count that ended early inside
// it, and is searched again.
constexpr TSolutionCount kPending = ~TSolutionCount{0};
// Puts a letter that no witness puts in a cell after those that one does: above any count of
// places a copy (at most 25 * 16).
constexpr int kUnhinted = 1 << 10;

}  // namespace

TExactSearch::TExactSearch(const TExactModel& model, TSearchControl& control)
    : model_(model),
      control_(control),
      packing_(model),
      symmetries_(model.Puzzle()),
      table_(SubBoardKeyWords(model.Types())),
      letterFirst_(model.DiagRule()) {
  lettersTied_ = model.DiagRule();
  const TExactState root = model.Root();
  for (int t = 0; t < model.Types(); ++t)
    if (t != model.BlackType() && root.left[t] < 2 && !(model.SameOrNext(t) & ~(TTypeMask{1} << t)))
      lettersTied_ = false;
}

TSolutionCount TExactSearch::Count(const TExactState& root, TSolutionCount limit) {
  limit_ = limit;
  found_ = 0;
  aborted_ = stopped_ = hasFirst_ = false;
  rootBranches_ = rootBranchesLeft_ = 0;
  TExactState start = root;
  if (!model_.Feasible(start) || !model_.Propagate(start)) return 0;
  // A solution that an earlier count of this root found: a count to 2 that finds another one
  // is done.
  start_ = start;
  hasEarlier_ = hasKept_ && Completes(start, kept_);
  if (hasEarlier_) earlier_ = kept_.value;
  if (firstBranchTurn_ > 0 && limit_ > 0)
    Interleave(start);
  else
    Visit(start);
  if (found_ > 0 && !hasFirst_ && hasKept_ && Completes(start, kept_)) {
    // Every solution found lay in sub-boards solved by an earlier count, which showed one.
    first_ = kept_;
    hasFirst_ = true;
  }
  if (found_ > 0 && !hasFirst_ && !aborted_) {
    // None of them was shown: solve again without the table to have a board to show.
    table_.Clear();
    found_ = 0;
    Visit(start);
  }
  return found_;
}

bool TExactSearch::Completes(const TExactState& root, const TExactState& board) const {
  for (int v = 0; v < model_.Vars(); ++v) {
    const int t = board.value[v];
    if (t < 0) return false;
    if ((root.open >> v & 1) ? !(root.cand[t] >> v & 1) : root.value[v] != t) return false;
  }
  return true;
}

void TExactSearch::Found(TSolutionCount count) {
  found_ += count;
  if (limit_ && found_ >= limit_) aborted_ = true;
}

SPANDLE_POPCOUNT_CLONES TSubBoardKey TExactSearch::KeyOf(const TExactState& state) const {
  TSubBoardKey key;
  key.words[0] = state.open;
  for (TTypeMask types = state.some; types; types &= types - 1) {
    const int t = std::countr_zero(types);
    key.words[1 + t] = state.cand[t] & state.open;
    key.words[1 + model_.Types() + t / 4] |= std::uint32_t{state.left[t]} << (8 * (t % 4));
  }
  // The least image, word by word: an image is mapped only as far as the first word where it
  // differs from the least so far, which most often is the open cells or the first letter's.
  TSubBoardKey best = key;
  const int masks = 1 + model_.Types();
  for (int g = 0; g < symmetries_.Count(); ++g) {
    int i = 0;
    std::uint32_t word = 0;
    for (; i < masks; ++i) {
      word = symmetries_.Map(g, key.words[i]);
      if (word != best.words[i]) break;
    }
    if (i == masks || word > best.words[i]) continue;
    best.words[i] = word;
    for (++i; i < masks; ++i) best.words[i] = symmetries_.Map(g, key.words[i]);
  }
  return best;
}

SPANDLE_POPCOUNT_CLONES int TExactSearch::PickVar(const TExactState& state,
                                                  TCellMask coupled) const {
  // Each cell's count of candidates, bit by bit across all cells at once (at most 26 types:
  // five bits), then the cells with the fewest: from the top bit down, those with the bit clear
  // where some have it clear.
  static_assert(kMaxTypes < 32);
  std::array<TCellMask, 5> bit{};
  for (TTypeMask types = state.some; types; types &= types - 1) {
    const int t = std::countr_zero(types);
    TCellMask carry = state.cand[t] & coupled;
    for (int i = 0; i < 5 && carry; ++i) {
      const TCellMask next = bit[i] & carry;
      bit[i] ^= carry;
      carry = next;
    }
  }
  TCellMask fewest = coupled;
  for (int i = 4; i >= 0; --i)
    if (fewest & ~bit[i]) fewest &= ~bit[i];
  // Among those, the cell tied to the most open cells, the first in scan order on a tie.
  int best = -1, bestDegree = -1;
  for (TCellMask m = fewest; m; m &= m - 1) {
    const int v = std::countr_zero(m);
    const int degree = model_.Degree(state, v);
    if (degree > bestDegree) {
      best = v;
      bestDegree = degree;
    }
  }
  return best;
}

SPANDLE_POPCOUNT_CLONES int TExactSearch::PickType(const TExactState& state,
                                                   TCellMask coupled) const {
  // Under DiagRule placing a letter ties down its row, column and diagonals, and the copies of
  // one letter tie one another down: fewest places per copy first.
  int best = -1, bestScore = 0;
  for (TTypeMask types = model_.LettersLeft(state); types; types &= types - 1) {
    const int t = std::countr_zero(types);
    const TCellMask places = state.cand[t] & state.open;
    if (!(places & coupled)) continue;
    const int score = Bits(places) * 16 / state.left[t];
    if (best < 0 || score < bestScore) {
      best = t;
      bestScore = score;
    }
  }
  return best;
}

template <class TChild>
void TExactSearch::EachChild(const TExactState& state, int type, int var, TChild child,
                             bool hinted) const {
  if (var < 0) {
    // Copies of a letter are alike, so the branches are the place of its first copy in scan
    // order: branch i puts it at the i-th place and keeps it out of the places before.
    const TCellMask places = state.cand[type] & state.open;
    TCellMask later = places;
    for (TCellMask m = places; m; m &= m - 1) {
      if (Bits(later) < state.left[type]) return;
      TExactState next = state;
      next.cand[type] &= ~(places & ~later);
      if (model_.AssignAndPropagate(next, std::countr_zero(m), type) && !child(next)) return;
      later &= later - 1;
    }
    return;
  }
  // The cell's letters, the fewest places a copy first, ties by code: that order reaches
  // solutions soonest on most puzzles (some 2 to 9 per cent fewer nodes over random near-empty
  // boards under both rules than the most places first or code order).
  //
  // Under both rules, near the root (eleven cells in twelve open or more), the letters that
  // the witnesses of the checks of three letters put in the cell come before the others. A
  // witness lays a letter out with both its neighbours in code on the board as it stands, and
  // its layout is often part of a solution: 3.5 to 4.5 per cent fewer nodes on the slowest
  // puzzles of random hunts, and one of them that took 15,227 nodes takes 6,163. The witnesses
  // of one or two letters as well gave a third of that; asked at every node, the witnesses
  // took a tenth more instructions. Under the consecutive rule alone they were not measured
  // beyond the exact benchmark, where of the two puzzles they changed one took a fifth more
  // nodes.
  //
  // The root's branches keep the order without witnesses: a count that goes on with the turns
  // kept from an earlier one needs the same branches in the same order.
  const bool hint = hinted && model_.DiagRule() && Bits(state.open) * 12 >= model_.Vars() * 11;
  std::array<std::pair<int, int>, kMaxTypes> order;
  int n = 0;
  for (TTypeMask m = model_.Domain(state, var); m; m &= m - 1) {
    const int t = std::countr_zero(m);
    const int unhinted = hint && packing_.Hints(state, t, var) ? 0 : kUnhinted;
    const std::pair<int, int> entry{
        unhinted + Bits(state.cand[t] & state.open) * 16 / state.left[t], t};
    int i = n++;
    for (; i > 0 && entry < order[i - 1]; --i) order[i] = order[i - 1];
    order[i] = entry;
  }
  for (int i = 0; i < n; ++i) {
    TExactState next = state;
    if (model_.AssignAndPropagate(next, var, order[i].second) && !child(next)) return;
  }
}

SPANDLE_POPCOUNT_CLONES TSolutionCount TExactSearch::Branch(const TExactState& state, int type,
                                                            int var) {
  TSolutionCount total = 0;
  EachChild(state, type, var, [&](const TExactState& child) {
    total += Visit(child);
    return !aborted_;
  });
  return total;
}

bool TExactSearch::StopAtReport(const TExactState& state) {
  control_.Report(model_.Board(state), nodes_);
  if (!control_.StopRequested()) return false;
  stopped_ = aborted_ = true;
  return true;
}

TSolutionCount TExactSearch::Settled(const TExactState& state, TSolutionCount ways) {
  if (ways > 0 && !hasFirst_) {
    first_ = state;
    // A full board is a solution as it stands; free cells are filled in first.
    hasFirst_ = state.open == 0 || FillFreeCells(model_, first_);
    if (hasFirst_) {
      kept_ = first_;
      hasKept_ = true;
    }
    // A count to 2 that has its first solution looks for a second one beside it before it
    // searches on: found (or found by an earlier count, as a turn of the other branching
    // rule often has), the count ends at once, with no solution counted twice.
    // The boards beside it are the puzzle's: they count where they complete the count's root.
    const auto completes = [&](const std::optional<TExactState>& other) {
      return other && Completes(start_, *other);
    };
    if (hasFirst_ && limit_ == 2 && found_ == 0 && ways == 1 &&
        ((hasEarlier_ && first_.value != earlier_) ||
         completes(MirroredSolution(model_, symmetries_, first_)) ||
         completes(NearbySolution(model_, first_)))) {
      Found(2);
      return 2;
    }
  }
  Found(ways);
  return ways;
}

// The entry is made before the sub-board is searched and filled in after; entries stay where
// they are as the table grows, and the table stops growing at its bound.
const TSolutionCount* TExactSearch::Tabled(const TSubBoardKey& key, std::uint64_t hash,
                                           TSolutionCount*& entry) {
  if (table_.Size() < kMaxTableEntries) {
    bool fresh = false;
    TSolutionCount* value = table_.Enter(key, hash, kPending, fresh);
    if (!fresh && *value != kPending) return value;
    entry = value;
    return nullptr;
  }
  const TSolutionCount* value = table_.Find(key, hash);
  return value && *value != kPending ? value : nullptr;
}

SPANDLE_POPCOUNT_CLONES int TExactSearch::PickCell(const TExactState& state, TCellMask branchable,
                                                   int type) const {
  if (type >= 0 && letterFirst_) return -1;
  // Otherwise a letter's places win only when they are no more than the best cell's choices.
  const int var = PickVar(state, branchable);
  if (type >= 0 &&
      Bits(state.cand[type] & state.open) - state.left[type] + 1 <= Bits(model_.Domain(state, var)))
    return -1;
  return var;
}

SPANDLE_POPCOUNT_CLONES TSolutionCount TExactSearch::Visit(const TExactState& state) {
  if (aborted_) return 0;
  if (++nodes_ % kExactReportInterval == 0 && StopAtReport(state)) return 0;
  if (nodes_ > nodeLimit_) {
    stopped_ = aborted_ = true;
    return 0;
  }
  if (nodes_ > turnEnd_) {
    cut_ = aborted_ = true;
    return 0;
  }
  if (state.open == 0) return Settled(state, 1);
  // The packing checks or the table first, whichever has cut more nodes short so far: under
  // both rules the checks prune about half the nodes, which the table then never holds, where
  // a sub-board is met again once in forty nodes; with letters once each the table answers
  // more than half the nodes, which then need no check. Checked first, they come before the
  // cells tied to others are found as well: on the hard set that took a twentieth of the
  // instructions, spent on nodes the checks then cut.
  const bool checkFirst = packingCuts_ >= tableHits_;
  if (checkFirst && !packing_.Fits(state)) {
    ++packingCuts_;
    return 0;
  }
  // Where every letter is tied to others under DiagRule, by copies of its own along the lines
  // or by a letter next in code, nearly every cell is tied while many are open, and finding
  // those that are not took a twentieth of the instructions on the hard set: the search
  // branches among all of them until few are open (a tenth of a per cent more nodes over
  // random near-empty boards). Cells that nothing ties are counted at once, not branched on,
  // so a puzzle of letters apart, whose cells are mostly free, has them found at every node.
  TCellMask branchable =
      lettersTied_ && Bits(state.open) > kAllTiedOpen ? state.open : model_.Coupled(state);
  if (branchable == 0) {
    if (const auto ways = CountFreeCells(model_, state)) return Settled(state, *ways);
    branchable = state.open;
  }
  const bool tabled = Bits(state.open) >= kMinTabledOpen;
  TSubBoardKey key;
  std::uint64_t hash = 0;
  TSolutionCount* entry = nullptr;
  const auto known = [&]() -> const TSolutionCount* {
    const TSolutionCount* count = Tabled(key, hash, entry);
    if (count) {
      ++tableHits_;
      Found(*count);
    }
    return count;
  };
  if (!checkFirst && tabled) {
    key = KeyOf(state);
    hash = table_.Hash(key);
    if (const TSolutionCount* count = known()) return *count;
  }
  if (!checkFirst && !packing_.Fits(state)) {
    ++packingCuts_;
    if (entry) *entry = 0;
    return 0;
  }
  // Checked first, the table's slot is on its way from memory while the branching choice is
  // made.
  if (checkFirst && tabled) {
    key = KeyOf(state);
    hash = table_.Hash(key);
    table_.Prefetch(hash);
  }
  const int type = PickType(state, branchable);
  const int var = PickCell(state, branchable, type);
  if (checkFirst && tabled)
    if (const TSolutionCount* count = known()) return *count;
  const TSolutionCount total = Branch(state, type, var);
  if (entry && !aborted_) *entry = total;
  return total;
}

// The root is not tabled: no count meets it again. A branch cut at the end of its turn has
// counted some of its solutions; the other branches' counts stand beside them, so the count
// stops as soon as all of them together reach the limit, and a branch searched again counts
// its solutions afresh.
TSolutionCount TExactSearch::Interleave(const TExactState& root) {
  const TCellMask coupled = root.open ? model_.Coupled(root) : 0;
  if (coupled == 0) return Visit(root);
  if (++nodes_ % kExactReportInterval == 0 && StopAtReport(root)) return 0;
  if (!packing_.Fits(root)) return 0;
  const int type = PickType(root, coupled);
  // Fixed arrays, no object to destroy: see the note on SPANDLE_POPCOUNT_CLONES.
  std::array<TExactState, kMaxTypes> branches;
  int count = 0;
  EachChild(
      root, type, PickCell(root, coupled, type),
      [&](const TExactState& child) {
        branches[count++] = child;
        return true;
      },
      false);
  TTurns& kept = turns_[letterFirst_];
  const bool goOn = kept.kept && kept.limit == limit_ && kept.root == root;
  kept.kept = false;
  std::array<TSolutionCount, kMaxTypes> counted{};
  std::array<bool, kMaxTypes> finished{};
  std::int64_t budget = firstBranchTurn_;
  int next = 0;
  if (goOn) {
    counted = kept.counted;
    finished = kept.finished;
    budget = kept.budget;
    next = kept.next;
  }
  TSolutionCount total = 0;  // the sum of `counted`
  int open = 0;
  for (int b = 0; b < count; ++b) {
    total += counted[b];
    open += !finished[b];
  }
  rootBranches_ = count;
  rootBranchesLeft_ = open;
  for (; open > 0; budget *= 2, next = 0) {
    std::int64_t foundTurn = 0;  // a longer turn at once for the branch that found a solution
    for (int b = next; b < count && open > 0; ++b) {
      if (finished[b]) continue;
      const TSolutionCount others = total - counted[b];
      found_ = others;
      // The branch the search would take first begins with a turn four times as long: many
      // puzzles with solutions have some in it, within a thousand nodes. The last open branch
      // is searched to its end.
      const std::int64_t turn = foundTurn                              ? foundTurn
                                : b == 0 && budget == firstBranchTurn_ ? 4 * budget
                                                                       : budget;
      foundTurn = 0;
      turnEnd_ = open == 1 ? std::numeric_limits<std::int64_t>::max() : nodes_ + turn;
      cut_ = false;
      const TSolutionCount ways = Visit(branches[b]);
      turnEnd_ = std::numeric_limits<std::int64_t>::max();
      if (cut_) {  // the branch's turn ended
        const TSolutionCount before = counted[b];
        counted[b] = found_ - others;
        total = found_;
        cut_ = aborted_ = false;
        if (counted[b] > before) {
          foundTurn = turn * kExactFoundTurnFactor;
          --b;
        }
        continue;
      }
      if (aborted_) {
        if (stopped_ && found_ < limit_) {
          // Stopped short of the limit: the next count along this way of branching goes on
          // with this branch, at this round's turn.
          kept = {true, root, limit_, budget, b, counted, finished};
        }
        return found_;
      }
      counted[b] = ways;
      total = others + ways;
      finished[b] = true;
      rootBranchesLeft_ = --open;
    }
  }
  found_ = total;
  return found_;
}

}  // namespace spandle
