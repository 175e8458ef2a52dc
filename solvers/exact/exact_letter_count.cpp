// The letter-by-letter count, for letters placed once or twice. Layer k holds, for every set S
// of the cells that the first k kinds take (by its rank among the sets of as many cells in colex
// order), either the number of ways to place those kinds on S, or, while kind k + 1 is next in
// code to kind k, that number split by the cells of kind k (by the place of its cell among the
// cells of S, or of its pair of cells among the pairs of S). Each entry of layer k + 1 is pulled
// from the layer before: kind k + 1 on cells L of S' leaves S' less L to the first k kinds, less
// the ways in which kind k touches L (for a pair of cells of kind k: less the pairs through a
// cell that touches L, add back the pairs counted twice). The entries of a layer of at most 20
// cells are 64-bit: none passes 20!, the ways to place 20 letters on 20 cells.
#include "solvers/exact/exact_letter_count.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>

#include "solvers/exact/exact_set_ranks.h"
#include "solvers/jobs/popcount_clones.h"

namespace spandle {
namespace {

using TMask = std::uint32_t;
// Sets of cells taken by the workers at a time.
constexpr size_t kChunkSets = 2048;
// The most cells whose layer's entries fit 64 bits (20! < 2^64 < 21!).
constexpr int kNarrowCells = 20;
using TNarrow = std::uint64_t;
using TWide = TSolutionCount;

// A layer's entries (or its sums), 64-bit or 128-bit.
struct TTable {
  std::unique_ptr<TWide[]> wide;
  std::unique_ptr<TNarrow[]> narrow;
  // False when out of memory.
  bool Allocate(size_t entries, bool isWide) {
    if (isWide)
      wide.reset(new (std::nothrow) TWide[entries]);
    else
      narrow.reset(new (std::nothrow) TNarrow[entries]);
    return wide || narrow;
  }
  template <typename T>
  T* Data() const {
    if constexpr (std::is_same_v<T, TWide>)
      return wide.get();
    else
      return narrow.get();
  }
};

class TLetterCounter {
 public:
  TLetterCounter(const TExactPuzzle& puzzle, TSearchControl& control,
                 const TLayeredOptions& options)
      : puzzle_(puzzle), control_(control), options_(options) {
    for (int k = 0; k < puzzle_.kinds; ++k) used_[k + 1] = used_[k] + puzzle_.copies[k];
    for (int i = 0; i < puzzle_.vars; ++i) clash_[i] = puzzle_.touch[i] | puzzle_.line[i];
  }

  size_t PeakBytes() const {
    size_t peak = 0;
    for (int k = 0; k < puzzle_.kinds; ++k) {
      size_t entries = Entries(k);
      if (ByLast(k)) entries += Sets(k);
      if (ByPair(k)) entries += Sets(k) * static_cast<size_t>(used_[k]);
      size_t bytes = entries * EntryBytes(k);
      if (k + 1 < puzzle_.kinds) bytes += Entries(k + 1) * EntryBytes(k + 1);
      peak = std::max(peak, bytes);
    }
    return peak;
  }

  TLayeredResult Run() {
    TLayeredResult result;
    const size_t limit = options_.memoryLimit ? options_.memoryLimit : DefaultCountMemoryLimit();
    result.bytes = PeakBytes();
    if (result.bytes > limit) {
      result.outcome = TLayeredResult::TooLarge;
      return result;
    }
    const int m = puzzle_.kinds;
    if (m == 0) {
      result.count = 1;
      return result;
    }
    TLayerPacer pacer(puzzle_.board, control_, options_, "letters", m);
    TTable prev;
    if (!prev.Allocate(1, Wide(0))) return TooLarge(result);
    if (Wide(0))
      prev.wide[0] = 1;
    else
      prev.narrow[0] = 1;
    for (int k = 0; k < m; ++k) {
      pacer.Layer(k + 1, result.states);
      TStep step;
      step.k = k;
      step.n = used_[k + 1];
      step.copies = puzzle_.copies[k];
      step.last = k + 1 == m;
      step.prevByLast = ByLast(k);
      step.prevPairs = ByPair(k);
      step.outByLast = ByLast(k + 1);
      step.allowed = puzzle_.allowed[k];
      step.from = &prev;
      TTable sums, margins;
      if (step.prevByLast) {
        if (!sums.Allocate(Sets(k), Wide(k)) ||
            (step.prevPairs && !margins.Allocate(Sets(k) * used_[k], Wide(k))))
          return TooLarge(result);
        if (Wide(k))
          SumsByLast<TWide>(k, prev, sums, margins);
        else
          SumsByLast<TNarrow>(k, prev, sums, margins);
      }
      step.fromSums = &sums;
      step.fromMargins = &margins;
      TTable out;
      if (!step.last && !out.Allocate(Entries(k + 1), Wide(k + 1))) return TooLarge(result);
      step.to = &out;
      if (!BuildLayer(step, pacer, result)) return result;
      prev = std::move(out);
    }
    return result;
  }

 private:
  // Kind k placed on the sets of n cells, from layer k.
  struct TStep {
    int k = 0;
    int n = 0;
    int copies = 1;           // of kind k
    bool last = false;        // layer k + 1 is the last: only its total is kept
    bool prevByLast = false;  // layer k is split by the cells of kind k - 1
    bool prevPairs = false;   // by pairs of cells
    bool outByLast = false;   // and layer k + 1 by the cells of kind k
    TMask allowed = 0;        // the cells kind k may take
    const TTable* from = nullptr;
    const TTable* fromSums = nullptr;     // layer k's rows summed, when split
    const TTable* fromMargins = nullptr;  // by pairs: each cell's pairs summed
    const TTable* to = nullptr;           // layer k + 1, unless it is the last
  };

  // Layer k split by the cells of its last kind: each set's row summed into `sums`, and when
  // split by pairs, the pairs through each cell of the set into `margins`.
  template <typename T>
  void SumsByLast(int k, const TTable& layer, const TTable& sumTable,
                  const TTable& marginTable) const {
    const T* rows = layer.Data<T>();
    T* sums = sumTable.Data<T>();
    T* margins = marginTable.Data<T>();
    const size_t width = Width(k);
    const int cells = used_[k];
    RunInChunks(
        Sets(k), kChunkSets * 4, Workers(),
        [&](size_t begin, size_t end) {
          for (size_t r = begin; r < end; ++r) {
            const T* row = rows + r * width;
            T s = 0;
            for (size_t i = 0; i < width; ++i) s += row[i];
            sums[r] = s;
            if (!margins) continue;
            T* margin = margins + r * cells;
            std::fill(margin, margin + cells, T{0});
            for (int j = 1, o = 0; j < cells; ++j)
              for (int i = 0; i < j; ++i, ++o) {
                margin[i] += row[o];
                margin[j] += row[o];
              }
          }
        },
        [](size_t) { return false; }, options_.parallelFrom);
  }

  // The ways to place kind k on its cells at place o of a set's row `out`: kept there when the
  // layer is split, else added to the set's `acc`.
  template <typename TOut>
  static void Put(const TStep& step, TOut* out, size_t o, TSolutionCount v, TSolutionCount& acc) {
    if (step.outByLast)
      out[o] = static_cast<TOut>(v);
    else
      acc += v;
  }
  // A set's ways `acc` summed when its layer is not split: into the last layer's total, or
  // into the set's entry.
  template <typename TOut>
  static void Close(const TStep& step, TOut* to, size_t r, TSolutionCount acc,
                    TSolutionCount& total) {
    if (step.last)
      total += acc;
    else if (!step.outByLast)
      to[r] = static_cast<TOut>(acc);
  }

  // The entries of the sets of ranks begin..end of layer k + 1 when kind k and the kind before
  // it are single; their sum when the layer is the last. This and the builders below count
  // bits in their inner loops (see SPANDLE_POPCOUNT_CLONES); they allocate nothing and throw
  // nothing.
  template <typename TIn, typename TOut>
  SPANDLE_POPCOUNT_CLONES TSolutionCount BuildSets(const TStep& step, size_t begin,
                                                   size_t end) const {
    const TBinomials& b = Binomials();
    const TIn* from = step.from->Data<TIn>();
    const TIn* fromSums = step.fromSums->Data<TIn>();
    TOut* to = step.to->Data<TOut>();
    const int k = step.n - 1, n = step.n;
    TMask set = UnrankSet(begin, n, puzzle_.vars);
    TSolutionCount chunkTotal = 0;
    std::array<int, kMaxCells> p{};
    std::array<std::uint64_t, kMaxCells + 1> pre{}, suf{};
    for (size_t r = begin; r < end; ++r, set = NextSet(set)) {
      int count = 0;
      for (TMask s = set; s; s &= s - 1) p[count++] = std::countr_zero(s);
      pre[0] = 0;
      for (int i = 0; i < n; ++i) pre[i + 1] = pre[i] + b[p[i]][i + 1];
      suf[n - 1] = 0;
      for (int i = n - 1; i > 0; --i) suf[i - 1] = suf[i] + b[p[i]][i];
      TSolutionCount acc = 0;
      TOut* out = step.outByLast ? to + r * n : nullptr;
      for (int i = 0; i < n; ++i) {
        const int c = p[i];
        TSolutionCount v = 0;
        if ((step.allowed >> c) & 1) {
          const std::uint64_t rest = pre[i] + suf[i];
          if (step.prevByLast) {
            const TMask t = set & ~(TMask{1} << c);
            v = fromSums[rest];
            const TIn* row = from + rest * k;
            for (TMask near = t & puzzle_.touch[c]; near; near &= near - 1) {
              const int d = std::countr_zero(near);
              v -= row[std::popcount(t & ((TMask{1} << d) - 1))];
            }
          } else {
            v = from[rest];
          }
        }
        Put(step, out, i, v, acc);
      }
      Close(step, to, r, acc, chunkTotal);
    }
    return chunkTotal;
  }

  // The ways to place the first k kinds on `rest` (of rank `rank`) with kind k - 1 on none of
  // the cells `near`.
  template <typename TIn>
  SPANDLE_POPCOUNT_CLONES TSolutionCount Away(const TStep& step, TMask rest, std::uint64_t rank,
                                              TMask near) const {
    if (!step.prevByLast) return step.from->Data<TIn>()[rank];
    const int cells = step.n - step.copies;
    const TIn* row = step.from->Data<TIn>() + rank * Width(step.k);
    TSolutionCount v = step.fromSums->Data<TIn>()[rank];
    if (!step.prevPairs) {
      for (near &= rest; near; near &= near - 1)
        v -= row[std::popcount(rest & ((TMask{1} << std::countr_zero(near)) - 1))];
      return v;
    }
    const TIn* margin = step.fromMargins->Data<TIn>() + rank * cells;
    std::array<int, kMaxCells> at{};  // the places in `rest` of its cells in `near`
    int count = 0;
    for (near &= rest; near; near &= near - 1) {
      at[count] = std::popcount(rest & ((TMask{1} << std::countr_zero(near)) - 1));
      v -= margin[at[count++]];
    }
    for (int j = 1; j < count; ++j)
      for (int i = 0; i < j; ++i) v += row[at[j] * (at[j] - 1) / 2 + at[i]];
    return v;
  }

  // The entries of the sets of ranks begin..end of layer k + 1 when kind k or the kind before
  // it has two copies; their sum when the layer is the last. Kind k's cells are taken one, or
  // a pair in the order of the pairs' places (j, then i < j).
  template <typename TIn, typename TOut>
  SPANDLE_POPCOUNT_CLONES TSolutionCount BuildPairedSets(const TStep& step, size_t begin,
                                                         size_t end) const {
    const TBinomials& b = Binomials();
    TOut* to = step.to->Data<TOut>();
    const int n = step.n;
    const size_t width = step.outByLast ? Width(step.k + 1) : 1;
    TMask set = UnrankSet(begin, n, puzzle_.vars);
    TSolutionCount chunkTotal = 0;
    std::array<int, kMaxCells> p{};
    // The rank of the set less the cells at places i < j: its cells before i keep their place,
    // those between move down one, those after j two.
    std::array<std::uint64_t, kMaxCells + 1> keep{}, down1{}, down2{};
    for (size_t r = begin; r < end; ++r, set = NextSet(set)) {
      int count = 0;
      for (TMask s = set; s; s &= s - 1) p[count++] = std::countr_zero(s);
      for (int t = 0; t < n; ++t) {
        keep[t + 1] = keep[t] + b[p[t]][t + 1];
        down1[t + 1] = down1[t] + b[p[t]][t];
        down2[t + 1] = down2[t] + (t >= 1 ? b[p[t]][t - 1] : 0);
      }
      TSolutionCount acc = 0;
      TOut* out = step.outByLast ? to + r * width : nullptr;
      if (step.copies == 1) {
        for (int i = 0; i < n; ++i) {
          const int c = p[i];
          TSolutionCount v = 0;
          if ((step.allowed >> c) & 1)
            v = Away<TIn>(step, set & ~(TMask{1} << c), keep[i] + down1[n] - down1[i + 1],
                          puzzle_.touch[c]);
          Put(step, out, i, v, acc);
        }
      } else {
        for (int j = 1, o = 0; j < n; ++j)
          for (int i = 0; i < j; ++i, ++o) {
            const int c = p[i], d = p[j];
            TSolutionCount v = 0;
            if (((step.allowed >> c) & (step.allowed >> d) & 1) && !((clash_[c] >> d) & 1))
              v = Away<TIn>(step, set & ~(TMask{1} << c) & ~(TMask{1} << d),
                            keep[i] + down1[j] - down1[i + 1] + down2[n] - down2[j + 1],
                            puzzle_.touch[c] | puzzle_.touch[d]);
            Put(step, out, o, v, acc);
          }
      }
      Close(step, to, r, acc, chunkTotal);
    }
    return chunkTotal;
  }

  // The builder of a layer's sets, by the copies of its kinds and its entries' width (the last
  // layer's total is wide).
  using TChunk = TSolutionCount (TLetterCounter::*)(const TStep&, size_t, size_t) const;
  TChunk Chunk(const TStep& step) const {
    const bool single = step.copies == 1 && !step.prevPairs;
    if (Wide(step.k))
      return single ? &TLetterCounter::BuildSets<TWide, TWide>
                    : &TLetterCounter::BuildPairedSets<TWide, TWide>;
    if (step.last || Wide(step.k + 1))
      return single ? &TLetterCounter::BuildSets<TNarrow, TWide>
                    : &TLetterCounter::BuildPairedSets<TNarrow, TWide>;
    return single ? &TLetterCounter::BuildSets<TNarrow, TNarrow>
                  : &TLetterCounter::BuildPairedSets<TNarrow, TNarrow>;
  }

  // Layer k + 1 over the workers, its states and the count of the last one in `result`; false
  // when stopped.
  bool BuildLayer(const TStep& step, TLayerPacer& pacer, TLayeredResult& result) const {
    const TChunk chunk = Chunk(step);
    TSolutionCount total = 0;
    std::mutex totalLock;
    const auto work = [&](size_t begin, size_t end) {
      const TSolutionCount chunkTotal = (this->*chunk)(step, begin, end);
      if (step.last) {
        const std::lock_guard<std::mutex> hold(totalLock);
        total += chunkTotal;
      }
    };
    const size_t perSet = Width(step.k + 1);
    std::int64_t built = 0;  // entries of this layer built by the last poll
    const bool whole = RunInChunks(
        Sets(step.k + 1), kChunkSets, Workers(), work,
        [&](size_t done) {
          built = static_cast<std::int64_t>(done * perSet);
          return pacer.Poll(step.k + 1, result.states + built);
        },
        options_.parallelFrom);
    if (!whole) {
      result.states += built;
      result.outcome = TLayeredResult::Stopped;
      return false;
    }
    result.states += static_cast<std::int64_t>(Entries(step.k + 1));
    result.widest = std::max(result.widest, Entries(step.k + 1));
    if (step.last) result.count = total;
    return true;
  }

  static TLayeredResult TooLarge(TLayeredResult& result) {
    result.outcome = TLayeredResult::TooLarge;
    return result;
  }
  int Workers() const { return LayerWorkers(options_.workers); }
  // The sets of cells that the first k kinds take.
  size_t Sets(int k) const { return Binomials()[puzzle_.vars][used_[k]]; }
  // Layer k keeps the cells of its last kind: kind k is next to it in code.
  bool ByLast(int k) const { return k >= 1 && k < puzzle_.kinds && puzzle_.chained[k]; }
  bool ByPair(int k) const { return ByLast(k) && puzzle_.copies[k - 1] == 2; }
  size_t Width(int k) const { return ByLast(k) ? Binomials()[used_[k]][puzzle_.copies[k - 1]] : 1; }
  size_t Entries(int k) const { return Sets(k) * Width(k); }
  bool Wide(int k) const { return used_[k] > kNarrowCells; }
  size_t EntryBytes(int k) const { return Wide(k) ? sizeof(TWide) : sizeof(TNarrow); }

  const TExactPuzzle& puzzle_;
  TSearchControl& control_;
  const TLayeredOptions& options_;
  std::array<int, kMaxCells + 1> used_{};  // cells taken by the first k kinds
  std::array<TMask, kMaxCells> clash_{};   // cells where the second copy of a kind may not go
};

bool CopiesAtMost(const std::string& toPlace, int most) {
  std::array<int, 256> copies{};
  for (char ch : toPlace)
    if (ch != kBlank && ch != kBlack && ++copies[static_cast<unsigned char>(ch)] > most)
      return false;
  return true;
}

}  // namespace

bool DistinctApplies(const std::string& toPlace) { return CopiesAtMost(toPlace, 1); }

bool PairedApplies(const std::string& toPlace) { return CopiesAtMost(toPlace, 2); }

size_t LetterCountBytes(const TExactPuzzle& puzzle) {
  TNoControl control;
  const TLayeredOptions options;
  return TLetterCounter(puzzle, control, options).PeakBytes();
}

TLayeredResult LetterCount(const TExactPuzzle& puzzle, TSearchControl& control,
                           const TLayeredOptions& options) {
  return TLetterCounter(puzzle, control, options).Run();
}

}  // namespace spandle
