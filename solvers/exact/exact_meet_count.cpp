// The meeting count. Each half is the kind-by-kind count's layer before the middle kind, one
// state for each orbit under the board's maps; its images are taken as the meeting reaches
// them. The middle kind's copies are taken one set of cells at a time, one of each orbit
// under those maps: the images of the two halves' states that keep clear of it are gathered
// into dense tables by their cells used (ranked among the other cells), the second half's
// summed over the sets within each set, and each image of the first met with the sum over the
// cells it leaves.
#include "solvers/exact/exact_meet_count.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <mutex>
#include <vector>

#include "solvers/exact/exact_kind_count.h"
#include "solvers/exact/exact_set_ranks.h"
#include "solvers/exact/exact_symmetry.h"

namespace spandle {
namespace {

using TMask = std::uint32_t;

// The kinds that make the meeting worth while.
constexpr int kMeetFromKinds = 8;
// The most the meeting's tables take together: as many threads run as they leave room for
// (the 5x5 boards' tables take some 22 MB a thread; more threads than cores gain nothing).
constexpr size_t kMeetTableBytes = size_t{128} << 20;

struct THalfState {
  TMask used = 0;
  TMask barred = 0;
  std::uint64_t ways = 0;
};

// A half's states, one of each orbit under the maps, each with the ways of all the images of
// its orbit; each of its `images` images (one a map, the same state more than once where a
// map keeps it) is met with those ways.
struct THalf {
  std::vector<THalfState> states;
  int images = 1;
  TSolutionCount total = 0;  // the ways of all states, `images` times over
};

// The puzzle with its kinds in the reverse order of code.
TExactPuzzle Reversed(const TExactPuzzle& puzzle) {
  TExactPuzzle r = puzzle;
  const int m = puzzle.kinds;
  for (int j = 0; j < m; ++j) {
    r.code[j] = puzzle.code[m - 1 - j];
    r.copies[j] = puzzle.copies[m - 1 - j];
    r.allowed[j] = puzzle.allowed[m - 1 - j];
    r.chained[j] = j > 0 && puzzle.chained[m - j];
  }
  return r;
}

// The reversed puzzle's half before kind m - 1 - s is the same as the puzzle's before kind s.
bool MirrorsItself(const TExactPuzzle& puzzle, int s) {
  const int m = puzzle.kinds;
  if (2 * s + 1 != m) return false;
  for (int j = 0; j < m; ++j) {
    const int r = m - 1 - j;
    if (puzzle.copies[j] != puzzle.copies[r] || puzzle.allowed[j] != puzzle.allowed[r])
      return false;
    if (j > 0 && puzzle.chained[j] != puzzle.chained[m - j]) return false;
  }
  return true;
}

// `x` with the bits of `gone` taken out, the bits above each moved down.
TMask Squeeze(TMask x, TMask gone) {
  while (gone) {
    const int b = 31 - std::countl_zero(gone);
    gone &= ~(TMask{1} << b);
    const TMask low = (TMask{1} << b) - 1;
    x = (x & low) | ((x >> (b + 1)) << b);
  }
  return x;
}

// Work on a table at scattered ranks, a few entries in flight at once: each entry is fetched
// from memory as soon as its rank is known, and worked on some ranks later.
template <typename Op>
class TAhead {
 public:
  TAhead(std::uint64_t* table, Op op) : table_(table), op_(op) {}
  TAhead(const TAhead&) = delete;
  TAhead& operator=(const TAhead&) = delete;
  ~TAhead() {
    for (size_t i = n_ > kAhead ? n_ - kAhead : 0; i < n_; ++i) Work(pending_[i % kAhead]);
  }
  void Push(std::uint64_t rank, std::uint64_t ways) {
    __builtin_prefetch(table_ + rank, 1);
    TPending& slot = pending_[n_ % kAhead];
    if (n_ >= kAhead) Work(slot);
    slot = {rank, ways};
    ++n_;
  }

 private:
  static constexpr size_t kAhead = 16;
  struct TPending {
    std::uint64_t rank;
    std::uint64_t ways;
  };
  void Work(const TPending& p) { op_(table_[p.rank], p.ways); }
  std::uint64_t* table_;
  Op op_;
  std::array<TPending, kAhead> pending_{};
  size_t n_ = 0;
};

class TMeetCounter {
 public:
  TMeetCounter(const TExactPuzzle& puzzle, TSearchControl& control, const TLayeredOptions& options)
      : puzzle_(puzzle), control_(control), options_(options), symmetries_(puzzle) {
    for (int i = 0; i < puzzle_.vars; ++i) clash_[i] = puzzle_.touch[i] | puzzle_.line[i];
    for (int g = 0; g < symmetries_.Count(); ++g)
      if (symmetries_.KeepsKinds(g, puzzle_)) maps_.push_back(g);
    // The maps that keep the kinds are a group: each one's inverse is among them.
    for (const int g : maps_)
      for (const int h : maps_)
        if (Undoes(h, g)) inverse_.push_back(h);
    memoryLimit_ = options_.memoryLimit ? options_.memoryLimit : DefaultCountMemoryLimit();
  }

  TLayeredResult Run() {
    const int m = puzzle_.kinds;
    if (m < 3) return KindCount(puzzle_, control_, options_);
    const int s = m / 2;
    TLayeredResult result;
    THalf left;
    if (!Half(puzzle_, s, left, result)) return result;
    THalf reversed;
    const bool mirror = MirrorsItself(puzzle_, s);
    if (!mirror && !Half(Reversed(puzzle_), m - 1 - s, reversed, result)) return result;
    const THalf& right = mirror ? left : reversed;
    for (int k = 0; k < s; ++k) leftCells_ += puzzle_.copies[k];
    for (int k = s + 1; k < m; ++k) rightCells_ += puzzle_.copies[k];
    cells_ = puzzle_.vars - puzzle_.copies[s];
    // The sums over the sets within a set count each set of the second half once for every
    // order of the black cells it leaves: they stay within 64 bits, and the products of the
    // two halves' ways within 128 bits.
    constexpr TSolutionCount kRoom = TSolutionCount{1} << 60;
    TSolutionCount sums = right.total;
    for (int j = 1; j <= cells_ - leftCells_ - rightCells_ && sums < kRoom; ++j) {
      sums *= static_cast<unsigned>(j);
      orders_ *= static_cast<unsigned>(j);
    }
    if (left.total >= kRoom || sums >= kRoom) return TooLarge(result);
    return Meet(s, left, right, result);
  }

 private:
  // The half before kind `stop` of `puzzle` into `half`; false when the count ends here.
  bool Half(const TExactPuzzle& puzzle, int stop, THalf& half, TLayeredResult& result) {
    TLayeredOptions options = options_;
    options.memoryLimit = memoryLimit_ > held_ ? memoryLimit_ - held_ : 0;
    options.nodesBefore += result.states;
    if (options.memoryLimit == 0) {
      TooLarge(result);
      return false;
    }
    const size_t room = options.memoryLimit / sizeof(THalfState);
    bool full = false;
    const TLayeredResult r = KindLayer(
        puzzle, stop, control_, options,
        [&](TMask used, TMask barred, std::uint64_t ways) {
          half.total += ways;
          if (full) return;
          if (half.states.size() >= room) {
            full = true;
            return;
          }
          half.states.push_back({used, barred, ways});
        },
        half.images);
    half.total *= static_cast<unsigned>(half.images);
    result.states += r.states;
    result.widest = std::max(result.widest, r.widest);
    result.bytes = std::max(result.bytes, held_ + r.bytes);
    if (r.outcome != TLayeredResult::Counted || full ||
        half.images != static_cast<int>(maps_.size()) + 1) {
      result.outcome = r.outcome == TLayeredResult::Stopped ? r.outcome : TLayeredResult::TooLarge;
      return false;
    }
    half.states.shrink_to_fit();
    held_ += half.states.capacity() * sizeof(THalfState);
    result.bytes = std::max(result.bytes, held_);
    return true;
  }

  // The sets of cells where kind s may stand, one of each orbit, with the size of its orbit.
  std::vector<std::pair<TMask, int>> MiddleSets(int s) const {
    std::vector<std::pair<TMask, int>> sets;
    Sets(puzzle_.allowed[s], puzzle_.copies[s], 0, [&](TMask f) {
      std::vector<TMask> images{f};
      for (const int g : maps_) images.push_back(symmetries_.Map(g, f));
      std::sort(images.begin(), images.end());
      if (images[0] != f) return;
      const auto distinct = std::unique(images.begin(), images.end()) - images.begin();
      sets.emplace_back(f, static_cast<int>(distinct));
    });
    return sets;
  }

  // Every set of `need` more cells of `avail`, pairwise apart, added to `placed`.
  template <typename F>
  void Sets(TMask avail, int need, TMask placed, const F& emit) const {
    if (need == 0) return emit(placed);
    while (std::popcount(avail) >= need) {
      const int c = std::countr_zero(avail);
      avail &= avail - 1;
      Sets(avail & ~clash_[c], need - 1, placed | (TMask{1} << c), emit);
    }
  }

  TLayeredResult Meet(int s, const THalf& left, const THalf& right, TLayeredResult& result) {
    const TBinomials& b = Binomials();
    const auto middle = MiddleSets(s);
    size_t widestLevel = 0;
    for (int j = rightCells_; j <= cells_ - leftCells_; ++j)
      widestLevel = std::max<size_t>(widestLevel, b[cells_][j]);
    const size_t perWorker = 2 * widestLevel * sizeof(std::uint64_t);
    const size_t room =
        memoryLimit_ > held_ ? std::min(memoryLimit_ - held_, kMeetTableBytes) / perWorker : 0;
    const int workers = static_cast<int>(std::min<size_t>(
        {size_t(LayerWorkers(options_.workers)), room, std::max<size_t>(middle.size(), 1)}));
    if (workers == 0) {
      result.bytes = std::max(result.bytes, held_ + perWorker);
      return TooLarge(result);
    }
    result.bytes = std::max(result.bytes, held_ + workers * perWorker);
    TLayerPacer pacer(puzzle_.board, control_, options_, "meet", 1);
    pacer.Layer(1, result.states);
    TSolutionCount total = 0;
    std::mutex totalLock;
    const auto work = [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) {
        const TSolutionCount ways = At(middle[i].first, left, right);
        const std::lock_guard<std::mutex> hold(totalLock);
        total += ways * static_cast<unsigned>(middle[i].second);
      }
    };
    const bool whole = RunInChunks(
        middle.size(), 1, workers, work, [&](size_t) { return pacer.Poll(1, result.states); }, 2);
    if (!whole) {
      result.outcome = TLayeredResult::Stopped;
      return result;
    }
    result.count = total / (orders_ * static_cast<unsigned>(left.images) *
                            static_cast<unsigned>(right.images));
    return result;
  }

  // The ways of the halves with kind s on the cells `f`, each half's states `images` times
  // over.
  TSolutionCount At(TMask f, const THalf& left, const THalf& right) const {
    const TBinomials& b = Binomials();
    std::vector<std::uint64_t> level(b[cells_][rightCells_], 0);
    std::vector<std::uint64_t> next;
    {
      TAhead scatter(level.data(), [](std::uint64_t& sum, std::uint64_t w) { sum += w; });
      Clear(right, f,
            [&](TMask used, std::uint64_t w) { scatter.Push(RankSet(Squeeze(used, f)), w); });
    }
    // level[S]: the second half's ways on the sets of cells within S, S ever larger, each
    // set as many times over as there are orders of the cells of S it leaves.
    for (int j = rightCells_; j < cells_ - leftCells_; ++j) {
      next.assign(b[cells_][j + 1], 0);
      TMask set = UnrankSet(0, j + 1, cells_);
      // The rank of the set less its element i: the elements below keep their terms, those
      // above move down one place.
      std::array<std::uint64_t, kMaxCells + 1> below;
      std::array<int, kMaxCells> at;
      below[0] = 0;
      for (size_t r = 0; r < next.size(); ++r, set = NextSet(set)) {
        int n = 0;
        for (TMask t = set; t; t &= t - 1, ++n) {
          at[n] = std::countr_zero(t);
          below[n + 1] = below[n] + b[at[n]][n + 1];
        }
        std::uint64_t above = 0;
        std::uint64_t sum = 0;
        for (int i = n - 1; i >= 0; --i) {
          sum += level[below[i] + above];
          above += b[at[i]][i];
        }
        next[r] = sum;
      }
      level.swap(next);
    }
    const TMask all = cells_ == 0 ? 0 : (TMask{1} << cells_) - 1;
    TSolutionCount ways = 0;
    {
      TAhead meet(level.data(),
                  [&](std::uint64_t& sum, std::uint64_t w) { ways += TSolutionCount{w} * sum; });
      Clear(left, f,
            [&](TMask used, std::uint64_t w) { meet.Push(RankSet(all & ~Squeeze(used, f)), w); });
    }
    return ways;
  }

  // Calls `visit(used, ways)` for every image of every state of the half that keeps clear of
  // `f`. An image under map g keeps clear of f when the state keeps clear of the image of f
  // under g's inverse, so only the images met are mapped.
  template <typename F>
  void Clear(const THalf& half, TMask f, const F& visit) const {
    std::array<TMask, 8> back{};
    const int n = static_cast<int>(maps_.size());
    for (int i = 0; i < n; ++i) back[i] = symmetries_.Map(inverse_[i], f);
    for (const THalfState& state : half.states) {
      const TMask seen = state.used | state.barred;
      if ((seen & f) == 0) visit(state.used, state.ways);
      for (int i = 0; i < n; ++i)
        if ((seen & back[i]) == 0) visit(symmetries_.Map(maps_[i], state.used), state.ways);
    }
  }

  // Whether map h takes every cell back where map g took it from.
  bool Undoes(int h, int g) const {
    for (int v = 0; v < puzzle_.vars; ++v)
      if (symmetries_.Map(h, symmetries_.Map(g, TMask{1} << v)) != TMask{1} << v) return false;
    return true;
  }

  TLayeredResult& TooLarge(TLayeredResult& result) const {
    result.outcome = TLayeredResult::TooLarge;
    return result;
  }

  const TExactPuzzle& puzzle_;
  TSearchControl& control_;
  const TLayeredOptions& options_;
  TBoardSymmetries symmetries_;
  std::vector<int> maps_;
  std::vector<int> inverse_;  // of each of maps_
  std::array<TMask, kMaxCells> clash_{};
  size_t memoryLimit_ = 0;
  size_t held_ = 0;  // the halves' states
  int leftCells_ = 0;
  int rightCells_ = 0;
  int cells_ = 0;              // the cells but the middle kind's
  TSolutionCount orders_ = 1;  // the orders of the black cells
};

}  // namespace

bool MeetSuits(const TExactPuzzle& puzzle) {
  if (!puzzle.rules.DiagRule || !puzzle.rules.ConsecRule || puzzle.kinds < kMeetFromKinds)
    return false;
  for (int k = 0; k < puzzle.kinds; ++k)
    if (puzzle.chained[k]) return true;
  return false;
}

TLayeredResult MeetCount(const TExactPuzzle& puzzle, TSearchControl& control,
                         const TLayeredOptions& options) {
  return TMeetCounter(puzzle, control, options).Run();
}

}  // namespace spandle
