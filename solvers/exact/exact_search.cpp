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
constexpr size_t kMaxTableEntries = 1 << 20;
// A sub-board entered but not finished: never met again within one count, since a sub-board
// cannot contain itself. One met again was left by an earlier count that ended early inside
// it, and is searched again.
constexpr TSolutionCount kPending = ~TSolutionCount{0};

}  // namespace

TExactSearch::TExactSearch(const TExactModel& model, TSearchControl& control)
    : model_(model),
      control_(control),
      packing_(model),
      symmetries_(model.Puzzle()),
      table_(SubBoardKeyWords(model.Types())),
      letterFirst_(model.DiagRule()) {}

TSolutionCount TExactSearch::Count(const TExactState& root, TSolutionCount limit) {
  limit_ = limit;
  found_ = 0;
  aborted_ = stopped_ = hasFirst_ = false;
  TExactState start = root;
  if (!model_.Feasible(start) || !model_.Propagate(start)) return 0;
  Visit(start);
  if (found_ > 0 && !hasFirst_ && !aborted_) {
    // Every solution lay in sub-boards solved by an earlier count: solve again without them
    // to have a board to show.
    table_.Clear();
    found_ = 0;
    Visit(start);
  }
  return found_;
}

void TExactSearch::Found(TSolutionCount count) {
  found_ += count;
  if (limit_ && found_ >= limit_) aborted_ = true;
}

SPANDLE_POPCOUNT_CLONES TSubBoardKey TExactSearch::KeyOf(const TExactState& state) const {
  TSubBoardKey key;
  key.words[0] = state.open;
  for (int t = 0; t < model_.Types(); ++t) {
    if (!state.left[t]) continue;
    key.words[1 + t] = state.cand[t] & state.open;
    key.words[1 + model_.Types() + t / 4] |= std::uint32_t{state.left[t]} << (8 * (t % 4));
  }
  // The least image: the open cells come first and nearly always decide, so an image whose
  // open cells come later is not mapped further.
  TSubBoardKey best = key;
  const int masks = 1 + model_.Types();
  for (int g = 0; g < symmetries_.Count(); ++g) {
    const std::uint32_t open = symmetries_.Map(g, key.words[0]);
    if (open > best.words[0]) continue;
    TSubBoardKey image = key;
    image.words[0] = open;
    for (int i = 1; i < masks; ++i) image.words[i] = symmetries_.Map(g, key.words[i]);
    if (image.words < best.words) best = image;
  }
  return best;
}

SPANDLE_POPCOUNT_CLONES int TExactSearch::PickVar(const TExactState& state,
                                                  TCellMask coupled) const {
  std::array<int, kMaxCells> size{};
  for (int t = 0; t < model_.Types(); ++t) {
    if (!state.left[t]) continue;
    for (TCellMask m = state.cand[t] & coupled; m; m &= m - 1) ++size[std::countr_zero(m)];
  }
  // Fewest candidates first; among those, the cell tied to the most open cells.
  int best = -1, bestScore = 0;
  for (TCellMask m = coupled; m; m &= m - 1) {
    const int v = std::countr_zero(m);
    const int score = size[v] * 64 - model_.Degree(state, v);
    if (best < 0 || score < bestScore) {
      best = v;
      bestScore = score;
    }
  }
  return best;
}

SPANDLE_POPCOUNT_CLONES int TExactSearch::PickType(const TExactState& state,
                                                   TCellMask coupled) const {
  // Under DiagRule placing a letter ties down its row, column and diagonals, and the copies of
  // one letter tie one another down: fewest places per copy first.
  int best = -1, bestScore = 0;
  for (int t = 0; t < model_.Types(); ++t) {
    if (!state.left[t] || t == model_.BlackType()) continue;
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

TSolutionCount TExactSearch::BranchOnType(const TExactState& state, int type) {
  // Copies of a letter are alike, so the branches are the place of its first copy in scan
  // order: branch i puts it at the i-th place and keeps it out of the places before.
  const TCellMask places = state.cand[type] & state.open;
  TSolutionCount total = 0;
  TCellMask later = places;
  for (TCellMask m = places; m && !aborted_; m &= m - 1) {
    if (Bits(later) < state.left[type]) break;
    const int v = std::countr_zero(m);
    TExactState child = state;
    child.cand[type] &= ~(places & ~later);
    if (model_.AssignAndPropagate(child, v, type)) total += Visit(child);
    later &= later - 1;
  }
  return total;
}

SPANDLE_POPCOUNT_CLONES TSolutionCount TExactSearch::BranchOnVar(const TExactState& state,
                                                                 int var) {
  // The cell's letters in the value order, ties by code. The fewest places a copy first, the
  // default, reaches solutions soonest on most puzzles (some 2 to 9 per cent fewer nodes over
  // random near-empty boards under both rules).
  std::array<std::pair<int, int>, kMaxTypes> order;
  int n = 0;
  for (TTypeMask m = model_.Domain(state, var); m; m &= m - 1) {
    const int t = std::countr_zero(m);
    const int room = Bits(state.cand[t] & state.open) * 16 / state.left[t];
    const int key = valueOrder_ == TValueOrder::LeastRoom  ? room
                    : valueOrder_ == TValueOrder::MostRoom ? -room
                                                           : 0;
    const std::pair<int, int> entry{key, t};
    int i = n++;
    for (; i > 0 && entry < order[i - 1]; --i) order[i] = order[i - 1];
    order[i] = entry;
  }
  TSolutionCount total = 0;
  for (int i = 0; i < n && !aborted_; ++i) {
    TExactState child = state;
    if (model_.AssignAndPropagate(child, var, order[i].second)) total += Visit(child);
  }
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
    // A count to 2 that has its first solution looks for a second one beside it before it
    // searches on: found, the count ends at once, with no solution counted twice.
    if (hasFirst_ && limit_ == 2 && found_ == 0 && ways == 1 &&
        (MirroredSolution(model_, symmetries_, first_) || NearbySolution(model_, first_))) {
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
  if (state.open == 0) return Settled(state, 1);
  // The table's key first, so that its slot is on its way from memory while the coupled cells
  // are found.
  const bool tabled = Bits(state.open) >= kMinTabledOpen;
  TSubBoardKey key;
  std::uint64_t hash = 0;
  if (tabled) {
    key = KeyOf(state);
    hash = table_.Hash(key);
    table_.Prefetch(hash);
  }
  TCellMask branchable = model_.Coupled(state);
  if (branchable == 0) {
    if (const auto ways = CountFreeCells(model_, state)) return Settled(state, *ways);
    branchable = state.open;
  }
  TSolutionCount* entry = nullptr;
  if (const TSolutionCount* known = tabled ? Tabled(key, hash, entry) : nullptr) {
    Found(*known);
    return *known;
  }
  if (!packing_.Fits(state)) {
    if (entry) *entry = 0;
    return 0;
  }
  const int type = PickType(state, branchable);
  const int var = PickCell(state, branchable, type);
  const TSolutionCount total = var < 0 ? BranchOnType(state, type) : BranchOnVar(state, var);
  if (entry && !aborted_) *entry = total;
  return total;
}

}  // namespace spandle
