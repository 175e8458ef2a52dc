// Closed-form counting and a matching for mutually unconstrained open cells.
#include "solvers/exact/exact_free_cells.h"

#include <array>
#include <bit>
#include <optional>
#include <unordered_map>
#include <vector>

namespace spandle {
namespace {

// Open cells with exactly the same candidates are interchangeable for counting, so a group keeps
// just their candidate set and how many there are.
struct TGroup {
  TTypeMask domain;
  int size;
};

// Copies of the types from `ti` on, spread over groups with `room` cells still free.
class TFreeCounter {
 public:
  TFreeCounter(std::vector<TGroup> groups, std::vector<int> copies)
      : groups_(std::move(groups)), copies_(std::move(copies)) {}

  TSolutionCount Count(const std::vector<int>& types) {
    types_ = types;
    std::vector<int> room;
    for (const auto& g : groups_) room.push_back(g.size);
    return FromType(0, room);
  }

 private:
  // The ways to place types `ti` onward depend only on `ti` and the room left in each group, so
  // they are remembered under that pair. Spread leaves `room` as it found it.
  TSolutionCount FromType(size_t ti, std::vector<int>& room) {
    if (ti == types_.size()) return 1;  // every copy placed, so every cell is full
    // Five bits per group's room (at most 25) and for the type.
    {
      static_assert(kMaxFreeGroups <= 11);
      // With two groups, type index 1 and rooms 3 and 2 give 1 << 10 | 3 << 5 | 2 = 1122. The
      // number of groups is fixed per counter, so different states never share a key.
      std::uint64_t key = ti;
      for (int r : room) key = key << 5 | static_cast<std::uint64_t>(r);
      if (auto it = packed_.find(key); it != packed_.end()) return it->second;
      const TSolutionCount result = Spread(ti, 0, copies_[types_[ti]], room);
      packed_.emplace(key, result);
      return result;
    }
  }

  // Places the `remaining` copies of type ti into groups g onward.
  TSolutionCount Spread(size_t ti, size_t g, int remaining, std::vector<int>& room) {
    if (remaining == 0) return FromType(ti + 1, room);
    if (g == groups_.size()) return 0;
    const int t = types_[ti];
    if (!(groups_[g].domain >> t & 1)) return Spread(ti, g + 1, remaining, room);
    TSolutionCount total = 0;
    const int most = std::min(remaining, room[g]);
    // Tries every split of the copies between this group and the later ones. With rooms 2 and 1,
    // both allowed, and 2 copies: n = 0 fails, n = 1 gives 2 * 1 and n = 2 gives 1, together 3 =
    // C(3, 2).
    for (int n = 0; n <= most; ++n) {
      const TSolutionCount ways = Binomial(room[g], n);
      room[g] -= n;
      const TSolutionCount rest = Spread(ti, g + 1, remaining - n, room);
      room[g] += n;
      total += ways * rest;
    }
    return total;
  }

  std::vector<TGroup> groups_;
  std::vector<int> copies_;
  std::vector<int> types_;
  std::unordered_map<std::uint64_t, TSolutionCount> packed_;
};

}  // namespace

TSolutionCount Binomial(int n, int k) {
  // Built once, on the first call; C++ makes the initialization of a local static safe across
  // threads.
  static const auto table = [] {
    std::array<std::array<TSolutionCount, kMaxCells + 1>, kMaxCells + 1> c{};
    for (int i = 0; i <= kMaxCells; ++i) {
      c[i][0] = 1;
      for (int j = 1; j <= i; ++j) c[i][j] = c[i - 1][j - 1] + (j <= i - 1 ? c[i - 1][j] : 0);
    }
    return c;
  }();
  if (k < 0 || n < 0 || k > n || n > kMaxCells) return 0;
  return table[n][k];
}

// Expects the copies left to add up to the number of open cells, since neither path below checks
// it. A result of 0 means no completion exists, while nullopt means not counted. With no open
// cells and no copies left the answer is 1.
std::optional<TSolutionCount> CountFreeCells(const TExactModel& model, const TExactState& state) {
  std::vector<TGroup> groups;
  for (TCellMask m = state.open; m; m &= m - 1) {
    const TTypeMask domain = model.Domain(state, std::countr_zero(m));
    if (!domain) return 0;
    bool joined = false;
    for (auto& g : groups)
      if (g.domain == domain) {
        ++g.size;
        joined = true;
        break;
      }
    if (!joined) groups.push_back({domain, 1});
  }
  if (groups.size() > kMaxFreeGroups) return std::nullopt;
  std::vector<int> copies(model.Types()), types;
  TTypeMask all = 0;
  for (const auto& g : groups) all |= g.domain;
  for (int t = 0; t < model.Types(); ++t) {
    copies[t] = state.left[t];
    if (!state.left[t]) continue;
    // A type with copies left that no open cell accepts can never be used up.
    if (!(all >> t & 1)) return 0;
    types.push_back(t);
  }
  // One group accepts every type left, so each type picks its cells from those still free: 4 cells
  // with copies 2, 1, 1 give 6 * 2 * 1 = 12.
  if (groups.size() == 1) {  // the common case: a multinomial
    TSolutionCount ways = 1;
    int room = groups[0].size;
    for (int t : types) {
      ways *= Binomial(room, copies[t]);
      room -= copies[t];
    }
    return ways;
  }
  return TFreeCounter(std::move(groups), std::move(copies)).Count(types);
}

namespace {

// Capacitated bipartite matching of open cells to the copies left of each type.
class TFreeMatcher {
 public:
  // Type 0 is a real type, so an unmatched cell has to be marked -1.
  TFreeMatcher(const TExactModel& model, const TExactState& state) : model_(model), state_(state) {
    owner_.fill(-1);
  }

  bool Match() {
    for (TCellMask m = state_.open; m; m &= m - 1) {
      // Cleared for each new cell: within one attempt a type is tried once, which ends the
      // recursion, but a later cell may need it again.
      seen_ = 0;
      if (!Place(std::countr_zero(m))) return false;
    }
    return true;
  }
  int TypeOf(int var) const { return owner_[var]; }

 private:
  // Finds an augmenting path: takes a spare copy, or makes a holder of the type move elsewhere. A
  // failed call changes no owner or count.
  bool Place(int var) {
    const TTypeMask domain = model_.Domain(state_, var);
    for (TTypeMask m = domain & ~seen_; m; m &= m - 1) {
      const int t = std::countr_zero(m);
      seen_ |= TTypeMask{1} << t;
      if (used_[t] < state_.left[t]) {
        owner_[var] = t;
        ++used_[t];
        return true;
      }
      // All copies of t are taken. If cell A holds the only copy of 0 but also accepts 1, and B
      // accepts only 0, A moves to 1 and B gets 0; `used_[t]` stays the same.
      for (int u = 0; u < model_.Vars(); ++u)
        if (owner_[u] == t && Place(u)) {
          owner_[var] = t;  // u moved to another type, freeing one copy of t
          return true;
        }
    }
    return false;
  }

  const TExactModel& model_;
  const TExactState& state_;
  std::array<int, kMaxCells> owner_{};
  std::array<int, kMaxTypes> used_{};
  TTypeMask seen_ = 0;
};

}  // namespace

bool FillFreeCells(const TExactModel& model, TExactState& state) {
  TFreeMatcher matcher(model, state);
  // The matching is finished before `state` is written, because the matcher reads it by reference;
  // on failure the state is unchanged.
  if (!matcher.Match()) return false;
  for (TCellMask m = state.open; m; m &= m - 1) {
    const int var = std::countr_zero(m);
    const int t = matcher.TypeOf(var);
    state.value[var] = static_cast<std::int8_t>(t);
    state.Take(t);
  }
  state.open = 0;
  return true;
}

}  // namespace spandle
