// The kind-by-kind count. A state is one 64-bit key: the cells used in the low half, the free
// cells where the next kind may not go (touched by the last kind) in the high half. Each layer
// is split into parts by the top bits of the keys' hashes; a part is an open-addressing table.
// A worker gathers its new states a few for each part, and locks a part once for its few.
#include "solvers/exact/exact_kind_count.h"

#include "solvers/exact/exact_set_ranks.h"
#include "solvers/exact/exact_symmetry.h"
#include "solvers/jobs/spin_lock.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace spandle {
namespace {

using TMask = std::uint32_t;
using TKey = std::uint64_t;
constexpr TKey kNoKey = ~TKey{0};  // the used cells never cover all 32 bits

constexpr int kPartBits = 6;
constexpr int kParts = 1 << kPartBits;
constexpr size_t kChunkSlots = 4096;
constexpr size_t kFirstCapacity = 256;

std::uint64_t HashKey(TKey key) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  key ^= key >> 33;
  key *= 0xC4CEB9FE1A85EC53ull;
  return key ^ (key >> 33);
}

// The memory of a layer's parts, counted against the bound as they grow.
struct TMemory {
  std::atomic<size_t> held{0};
  std::atomic<size_t> peak{0};
  std::atomic<size_t> refused{0};  // what a refused growth would have brought the total to
  size_t limit = 0;
  bool Take(size_t bytes) {
    const size_t now = held.fetch_add(bytes) + bytes;
    if (now > limit) {
      held.fetch_sub(bytes);
      size_t seen = refused.load();
      while (now > seen && !refused.compare_exchange_weak(seen, now)) {
      }
      return false;
    }
    size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return true;
  }
  void Give(size_t bytes) { held.fetch_sub(bytes); }
};

// A slot of a part: the ways in two halves, so that a slot is 24 bytes and one cache miss.
struct TSlot {
  TKey key = kNoKey;
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  TSolutionCount Ways() const { return (TSolutionCount{high} << 64) | low; }
  void SetWays(TSolutionCount ways) {
    low = static_cast<std::uint64_t>(ways);
    high = static_cast<std::uint64_t>(ways >> 64);
  }
};

class alignas(64) TPart {
 public:
  static constexpr size_t kSlotBytes = sizeof(TSlot);
  size_t Capacity() const { return slots_.size(); }
  TKey Key(size_t slot) const { return slots_[slot].key; }
  TSolutionCount Ways(size_t slot) const { return slots_[slot].Ways(); }
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (Capacity() - 1)], 1);
  }

  // False when the part would have to grow past the memory bound (nothing is then added).
  bool Add(TKey key, std::uint64_t hash, TSolutionCount ways, TMemory& memory, bool& entered) {
    if ((used_ + 1) * 10 > Capacity() * 7 && !Grow(memory)) return false;
    const size_t mask = Capacity() - 1;
    size_t s = hash & mask;
    for (; slots_[s].key != kNoKey; s = (s + 1) & mask)
      if (slots_[s].key == key) {
        slots_[s].SetWays(slots_[s].Ways() + ways);
        entered = false;
        return true;
      }
    slots_[s].key = key;
    slots_[s].SetWays(ways);
    ++used_;
    entered = true;
    return true;
  }

  void Release(TMemory& memory) {
    memory.Give(Capacity() * kSlotBytes);
    std::vector<TSlot>().swap(slots_);
    used_ = 0;
  }

 private:
  bool Grow(TMemory& memory) {
    const size_t capacity = std::max(kFirstCapacity, Capacity() * 2);
    if (!memory.Take(capacity * kSlotBytes)) return false;
    std::vector<TSlot> slots;
    try {
      slots.resize(capacity);
    } catch (const std::bad_alloc&) {
      memory.Give(capacity * kSlotBytes);
      return false;
    }
    const size_t mask = capacity - 1;
    for (const TSlot& slot : slots_) {
      if (slot.key == kNoKey) continue;
      size_t s = HashKey(slot.key) & mask;
      while (slots[s].key != kNoKey) s = (s + 1) & mask;
      slots[s] = slot;
    }
    memory.Give(Capacity() * kSlotBytes);
    slots_.swap(slots);
    return true;
  }

  std::vector<TSlot> slots_;
  size_t used_ = 0;
};

// A worker's new states on their way to the parts, a few for each part: a part is then locked
// once for the lot, and their slots are fetched from memory together.
class TBatches {
 public:
  static constexpr int kEach = 32;
  struct TState {
    TKey key;
    std::uint64_t hash;
    TSolutionCount ways;
  };
  TBatches() : states_(size_t{kParts} * kEach) {}
  // The state into part q's batch; true when the batch is then full.
  bool Put(size_t q, TKey key, std::uint64_t hash, TSolutionCount ways) {
    states_[q * kEach + counts_[q]] = {key, hash, ways};
    return ++counts_[q] == kEach;
  }
  int Count(size_t q) const { return counts_[q]; }
  const TState& At(size_t q, int i) const { return states_[q * kEach + i]; }
  void Clear(size_t q) { counts_[q] = 0; }

 private:
  std::vector<TState> states_;
  std::array<int, kParts> counts_{};
};

using TLayer = std::vector<TPart>;

class TKindCounter {
 public:
  TKindCounter(const TExactPuzzle& puzzle, TSearchControl& control, const TLayeredOptions& options)
      : puzzle_(puzzle), control_(control), options_(options), symmetries_(puzzle) {
    for (int i = 0; i < puzzle_.vars; ++i) clash_[i] = puzzle_.touch[i] | puzzle_.line[i];
    // The board's maps that also keep every kind's cells (the givens may break some).
    for (int g = 0; g < symmetries_.Count(); ++g)
      if (symmetries_.KeepsKinds(g, puzzle_)) maps_[mapCount_++] = g;
  }

  // Kinds 0 to stop - 1 (stop < 0: every kind, counted); with a stop, the states before it go
  // to `sink`.
  TLayeredResult Run(int stop = -1, const TKindStateSink* sink = nullptr) {
    TLayeredResult result;
    memory_.limit = options_.memoryLimit ? options_.memoryLimit : DefaultCountMemoryLimit();
    const int m = puzzle_.kinds;
    if (m == 0) {
      result.count = 1;
      return result;
    }
    TLayerPacer pacer(puzzle_.board, control_, options_, "kinds", m);
    bool chains = false;
    for (int k = 0; k < m; ++k) chains |= puzzle_.chained[k];
    if (!chains && stop < 0) return RunDense(result, pacer);
    std::vector<TLayer> layers(2, TLayer(kParts));
    bool entered = false;
    if (!layers[0][0].Add(0, HashKey(0), 1, memory_, entered)) return TooLarge(result);
    if (stop >= 0) {
      for (int k = 0; k < stop; ++k) {
        pacer.Layer(k + 1, result.states);
        if (!BuildLayer(k, layers[k % 2], layers[(k + 1) % 2], pacer, result)) return result;
      }
      return Visit(layers[stop % 2], *sink, result);
    }
    for (int k = 0; k < m; ++k) {
      pacer.Layer(k + 1, result.states);
      if (!BuildLayer(k, layers[k % 2], layers[(k + 1) % 2], pacer, result)) return result;
    }
    return result;
  }

 private:
  // Kind k placed on every state of layer k (`from`), into layer k + 1 (`to`).
  struct TStep {
    int k = 0;
    bool last = false;  // only the total of the last layer is kept
    const TLayer& from;
    TLayer& to;
    std::vector<size_t> partStart;  // the first slot of each part of `from`, counted through
    std::vector<TSpinLock> locks;   // one to each part of `to`
    std::atomic<bool> full{false};  // a part of `to` would pass the memory bound
  };

  // The slots begin..end of layer k expanded: the ways reaching the last layer added to
  // `total`, the new states of layer k + 1 to `states`. False when layer k + 1 is full.
  bool Expand(TStep& step, size_t begin, size_t end, TSolutionCount& total, size_t& states) {
    const int k = step.k;
    int p = static_cast<int>(std::upper_bound(step.partStart.begin(), step.partStart.end(), begin) -
                             step.partStart.begin()) -
            1;
    TBatches batches;
    for (size_t i = begin; i < end; ++i) {
      while (i >= step.partStart[p + 1]) ++p;
      const TPart& part = step.from[p];
      const size_t slot = i - step.partStart[p];
      const TKey key = part.Key(slot);
      if (key == kNoKey) continue;
      const TSolutionCount ways = part.Ways(slot);
      const TMask used = static_cast<TMask>(key);
      const TMask barred = static_cast<TMask>(key >> 32);
      TMask avail = puzzle_.All() & ~used & puzzle_.allowed[k] & ~barred;
      Choose(avail, puzzle_.copies[k], 0, 0, [&](TMask placed, TMask near) {
        if (step.last) {
          total += ways;
          return true;
        }
        const TMask taken = used | placed;
        const TMask next = puzzle_.All() & ~taken & puzzle_.allowed[k + 1];
        const TMask bar = puzzle_.chained[k + 1] ? near & next : 0;
        if (std::popcount(next & ~bar) < puzzle_.copies[k + 1]) return true;
        const TKey child = Canonical(taken, bar);
        const std::uint64_t hash = HashKey(child);
        const size_t q = hash >> (64 - kPartBits);
        return !batches.Put(q, child, hash, ways) || Flush(step, batches, q, states);
      });
      if (step.full.load(std::memory_order_relaxed)) return false;
    }
    for (size_t q = 0; q < kParts; ++q)
      if (batches.Count(q) && !Flush(step, batches, q, states)) return false;
    return true;
  }

  // Part q's batch into the part; false when the part is full.
  bool Flush(TStep& step, TBatches& batches, size_t q, size_t& states) {
    const std::lock_guard<TSpinLock> hold(step.locks[q]);
    TPart& part = step.to[q];
    const int n = batches.Count(q);
    for (int i = 0; i < n; ++i) part.Prefetch(batches.At(q, i).hash);
    for (int i = 0; i < n; ++i) {
      const TBatches::TState& state = batches.At(q, i);
      bool isNew = false;
      if (!part.Add(state.key, state.hash, state.ways, memory_, isNew)) {
        step.full = true;
        return false;
      }
      states += isNew;
    }
    batches.Clear(q);
    return true;
  }

  // Layer k + 1 over the workers, its states and the count of the last one in `result`;
  // false when the count ends here (stopped, or too large).
  bool BuildLayer(int k, TLayer& from, TLayer& to, TLayerPacer& pacer, TLayeredResult& result) {
    TStep step{k,
               k + 1 == puzzle_.kinds,
               from,
               to,
               std::vector<size_t>(kParts + 1, 0),
               std::vector<TSpinLock>(kParts)};
    for (int p = 0; p < kParts; ++p) step.partStart[p + 1] = step.partStart[p] + from[p].Capacity();
    std::atomic<size_t> states{0};
    TSolutionCount total = 0;
    std::mutex totalLock;
    const auto work = [&](size_t begin, size_t end) {
      if (step.full.load(std::memory_order_relaxed)) return;
      TSolutionCount chunkTotal = 0;
      size_t chunkStates = 0;
      if (!Expand(step, begin, end, chunkTotal, chunkStates)) return;
      states.fetch_add(chunkStates, std::memory_order_relaxed);
      if (step.last) {
        const std::lock_guard<std::mutex> hold(totalLock);
        total += chunkTotal;
      }
    };
    const bool whole = RunInChunks(
        step.partStart[kParts], kChunkSlots, Workers(), work,
        [&](size_t) {
          return step.full.load() || pacer.Poll(k + 1, result.states + states.load());
        },
        options_.parallelFrom);
    result.bytes = std::max(result.bytes, memory_.peak.load());
    if (step.full.load()) {
      result.bytes = std::max(result.bytes, memory_.refused.load());
      TooLarge(result);
      return false;
    }
    result.states += static_cast<std::int64_t>(states.load());
    if (!whole) {
      result.outcome = TLayeredResult::Stopped;
      return false;
    }
    for (TPart& part : from) part.Release(memory_);
    result.widest = std::max(result.widest, states.load());
    if (step.last) result.count = total;
    return true;
  }

  // Every set of `need` more cells of `avail`, pairwise apart, added to `placed`; `near` is
  // the cells the placed copies touch. `emit(placed, near)` returns false to end the walk.
  template <typename F>
  bool Choose(TMask avail, int need, TMask placed, TMask near, const F& emit) const {
    if (need == 0) return emit(placed, near);
    while (std::popcount(avail) >= need) {
      const int c = std::countr_zero(avail);
      avail &= avail - 1;
      if (!Choose(avail & ~clash_[c], need - 1, placed | (TMask{1} << c), near | puzzle_.touch[c],
                  emit))
        return false;
    }
    return true;
  }

  // With no two kinds next in code the cells used are the whole state: the layers are dense
  // tables by the rank of the set, each entry pulled from the sets less one kind's copies.
  TLayeredResult RunDense(TLayeredResult& result, TLayerPacer& pacer) {
    const TBinomials& b = Binomials();
    const int m = puzzle_.kinds;
    const int vars = puzzle_.vars;
    std::array<int, kMaxCells + 1> used{};  // cells taken after each kind
    for (int k = 0; k < m; ++k) used[k + 1] = used[k] + puzzle_.copies[k];
    for (int k = 0; k + 1 < m; ++k)
      result.bytes = std::max(result.bytes,
                              (b[vars][used[k]] + b[vars][used[k + 1]]) * sizeof(TSolutionCount));
    if (result.bytes > memory_.limit) return TooLarge(result);
    std::unique_ptr<TSolutionCount[]> prev(new (std::nothrow) TSolutionCount[1]);
    if (!prev) return TooLarge(result);
    prev[0] = 1;
    for (int k = 0; k < m; ++k) {
      pacer.Layer(k + 1, result.states);
      const int n = used[k + 1];
      const size_t sets = b[vars][n];
      const bool last = k + 1 == m;
      std::unique_ptr<TSolutionCount[]> out;
      if (!last) {
        out.reset(new (std::nothrow) TSolutionCount[sets]);
        if (!out) return TooLarge(result);
      }
      if (!BuildDenseLayer(k, n, prev.get(), out.get(), pacer, result)) return result;
      prev = std::move(out);
    }
    return result;
  }

  // Dense layer k + 1, the sets of n cells, from layer k (`from`) into `to` (null for the last
  // layer: only its total is kept, in `result`); false when stopped.
  bool BuildDenseLayer(int k, int n, const TSolutionCount* from, TSolutionCount* to,
                       TLayerPacer& pacer, TLayeredResult& result) const {
    const size_t sets = Binomials()[puzzle_.vars][n];
    const bool last = k + 1 == puzzle_.kinds;
    TSolutionCount total = 0;
    std::mutex totalLock;
    const auto work = [&](size_t begin, size_t end) {
      TMask set = UnrankSet(begin, n, puzzle_.vars);
      TSolutionCount chunkTotal = 0;
      for (size_t r = begin; r < end; ++r, set = NextSet(set)) {
        TSolutionCount acc = 0;
        Choose(set & puzzle_.allowed[k], puzzle_.copies[k], 0, 0, [&](TMask placed, TMask) {
          acc += from[RankSet(set & ~placed)];
          return true;
        });
        if (last)
          chunkTotal += acc;
        else
          to[r] = acc;
      }
      if (last) {
        const std::lock_guard<std::mutex> hold(totalLock);
        total += chunkTotal;
      }
    };
    std::int64_t built = 0;
    const bool whole = RunInChunks(
        sets, 1024, Workers(), work,
        [&](size_t done) {
          built = static_cast<std::int64_t>(done);
          return pacer.Poll(k + 1, result.states + built);
        },
        options_.parallelFrom);
    if (!whole) {
      result.states += built;
      result.outcome = TLayeredResult::Stopped;
      return false;
    }
    result.states += static_cast<std::int64_t>(sets);
    result.widest = std::max(result.widest, sets);
    if (last) result.count = total;
    return true;
  }

  // The least key among the state's images: a state and its image have the same completions.
  TKey Canonical(TMask taken, TMask bar) const {
    TKey least = TKey{taken} | (TKey{bar} << 32);
    for (int i = 0; i < mapCount_; ++i) {
      const int g = maps_[i];
      least =
          std::min(least, TKey{symmetries_.Map(g, taken)} | (TKey{symmetries_.Map(g, bar)} << 32));
    }
    return least;
  }

  // Every state of `layer` to `sink`.
  TLayeredResult& Visit(const TLayer& layer, const TKindStateSink& sink,
                        TLayeredResult& result) const {
    for (const TPart& part : layer)
      for (size_t slot = 0; slot < part.Capacity(); ++slot) {
        const TKey key = part.Key(slot);
        if (key == kNoKey) continue;
        const TSolutionCount ways = part.Ways(slot);
        if (ways >> 63) return TooLarge(result);
        sink(static_cast<TMask>(key), static_cast<TMask>(key >> 32),
             static_cast<std::uint64_t>(ways));
      }
    return result;
  }

 public:
  int Images() const { return mapCount_ + 1; }

 private:
  TLayeredResult& TooLarge(TLayeredResult& result) const {
    result.outcome = TLayeredResult::TooLarge;
    return result;
  }
  int Workers() const { return LayerWorkers(options_.workers); }

  const TExactPuzzle& puzzle_;
  TSearchControl& control_;
  const TLayeredOptions& options_;
  TBoardSymmetries symmetries_;
  std::array<int, 8> maps_{};
  int mapCount_ = 0;
  std::array<TMask, kMaxCells> clash_{};  // cells where a second copy of a letter may not go
  TMemory memory_;
};

}  // namespace

TLayeredResult KindCount(const TExactPuzzle& puzzle, TSearchControl& control,
                         const TLayeredOptions& options) {
  return TKindCounter(puzzle, control, options).Run();
}

TLayeredResult KindLayer(const TExactPuzzle& puzzle, int stop, TSearchControl& control,
                         const TLayeredOptions& options, const TKindStateSink& sink, int& images) {
  TKindCounter counter(puzzle, control, options);
  images = counter.Images();
  return counter.Run(stop, &sink);
}

}  // namespace spandle
