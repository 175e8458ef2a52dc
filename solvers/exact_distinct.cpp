// The distinct-letter count. Layer k holds, for every set S of k cells (by its rank among the
// sets of k cells in colex order), either the number of ways to place the first k letters on S,
// or, while letter k + 1 is next in code to letter k, that number split by the cell of letter k
// (by its place among the cells of S). Each entry of layer k + 1 is pulled from the layer
// before: letter k + 1 on cell c of S' leaves S' less c to the first k letters, less the ways
// in which letter k touches c.
#include "solvers/exact_distinct.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <mutex>
#include <new>

namespace spandle {
namespace {

using TMask = std::uint32_t;
// Sets of cells taken by the workers at a time.
constexpr size_t kChunkSets = 2048;

class TDistinctCounter {
 public:
  TDistinctCounter(const TBoardrec& board, const std::string& toPlace, TRules rules,
                   TSearchControl& control, const TLayeredOptions& options)
      : layout_(LayOutKinds(board, toPlace, rules)), control_(control), options_(options),
        board_(board) {}

  size_t PeakBytes() const {
    size_t peak = 0;
    for (int k = 0; k < layout_.kinds; ++k) {
      size_t bytes = Entries(k) * sizeof(TSolutionCount);
      if (ByLast(k)) bytes += Sets(k) * sizeof(TSolutionCount);
      if (k + 1 < layout_.kinds) bytes += Entries(k + 1) * sizeof(TSolutionCount);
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
    const int m = layout_.kinds;
    if (m == 0) {
      result.count = 1;
      return result;
    }
    TLayerPacer pacer(board_, control_, options_, "letters", m);
    std::unique_ptr<TSolutionCount[]> prev(new (std::nothrow) TSolutionCount[1]);
    if (!prev) return TooLarge(result);
    prev[0] = 1;
    for (int k = 0; k < m; ++k) {
      pacer.Layer(k + 1, result.states);
      TStep step;
      step.k = k;
      step.n = k + 1;
      step.last = step.n == m;
      step.prevByLast = ByLast(k);
      step.outByLast = ByLast(step.n);
      step.allowed = layout_.allowed[k];
      step.from = prev.get();
      std::unique_ptr<TSolutionCount[]> sums;
      if (step.prevByLast) {
        sums = SumsByLast(k, prev.get());
        if (!sums) return TooLarge(result);
      }
      step.fromSums = sums.get();
      std::unique_ptr<TSolutionCount[]> out;
      if (!step.last) {
        out.reset(new (std::nothrow) TSolutionCount[Entries(step.n)]);
        if (!out) return TooLarge(result);
      }
      step.to = out.get();
      if (!BuildLayer(step, pacer, result)) return result;
      prev = std::move(out);
    }
    return result;
  }

 private:
  // Letter n = k + 1 placed on the sets of n cells, from layer k.
  struct TStep {
    int k = 0;
    int n = 0;
    bool last = false;        // layer n is the last: only its total is kept
    bool prevByLast = false;  // layer k is split by the cell of letter k
    bool outByLast = false;   // and layer n by the cell of letter n
    TMask allowed = 0;        // the cells letter n may take
    const TSolutionCount* from = nullptr;
    const TSolutionCount* fromSums = nullptr;  // layer k's rows summed, when split
    TSolutionCount* to = nullptr;              // layer n, unless it is the last
  };

  // Layer k split by the cell of its last letter, each set's row summed; null when out of memory.
  std::unique_ptr<TSolutionCount[]> SumsByLast(int k, const TSolutionCount* row) const {
    std::unique_ptr<TSolutionCount[]> sums(new (std::nothrow) TSolutionCount[Sets(k)]);
    if (!sums) return sums;
    TSolutionCount* sum = sums.get();
    RunInChunks(
        Sets(k), kChunkSets * 4, Workers(),
        [&](size_t begin, size_t end) {
          for (size_t r = begin; r < end; ++r) {
            TSolutionCount s = 0;
            for (int i = 0; i < k; ++i) s += row[r * k + i];
            sum[r] = s;
          }
        },
        [](size_t) { return false; });
    return sums;
  }

  // The entries of the sets of ranks begin..end of layer n; their sum when n is the last.
  TSolutionCount BuildSets(const TStep& step, size_t begin, size_t end) const {
    const TBinomials& b = Binomials();
    const int k = step.k, n = step.n;
    TMask set = UnrankSet(begin, n, layout_.vars);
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
      for (int i = 0; i < n; ++i) {
        const int c = p[i];
        TSolutionCount v = 0;
        if ((step.allowed >> c) & 1) {
          const std::uint64_t rest = pre[i] + suf[i];
          if (step.prevByLast) {
            const TMask t = set & ~(TMask{1} << c);
            v = step.fromSums[rest];
            const TSolutionCount* row = step.from + rest * k;
            for (TMask near = t & layout_.touch[c]; near; near &= near - 1) {
              const int d = std::countr_zero(near);
              v -= row[std::popcount(t & ((TMask{1} << d) - 1))];
            }
          } else {
            v = step.from[rest];
          }
        }
        if (step.outByLast)
          step.to[r * n + i] = v;
        else
          acc += v;
      }
      if (step.last)
        chunkTotal += acc;
      else if (!step.outByLast)
        step.to[r] = acc;
    }
    return chunkTotal;
  }

  // Layer n over the workers, its states and the count of the last one in `result`; false
  // when stopped.
  bool BuildLayer(const TStep& step, TLayerPacer& pacer, TLayeredResult& result) const {
    const int n = step.n;
    TSolutionCount total = 0;
    std::mutex totalLock;
    const auto work = [&](size_t begin, size_t end) {
      const TSolutionCount chunkTotal = BuildSets(step, begin, end);
      if (step.last) {
        const std::lock_guard<std::mutex> hold(totalLock);
        total += chunkTotal;
      }
    };
    const size_t perSet = step.outByLast ? static_cast<size_t>(n) : 1;
    std::int64_t built = 0;  // entries of this layer built by the last poll
    const bool whole = RunInChunks(Sets(n), kChunkSets, Workers(), work, [&](size_t done) {
      built = static_cast<std::int64_t>(done * perSet);
      return pacer.Poll(n, result.states + built);
    });
    if (!whole) {
      result.states += built;
      result.outcome = TLayeredResult::Stopped;
      return false;
    }
    result.states += static_cast<std::int64_t>(Entries(n));
    result.widest = std::max(result.widest, Entries(n));
    if (step.last) result.count = total;
    return true;
  }

  static TLayeredResult TooLarge(TLayeredResult& result) {
    result.outcome = TLayeredResult::TooLarge;
    return result;
  }
  int Workers() const { return LayerWorkers(options_.workers); }
  size_t Sets(int k) const { return Binomials()[layout_.vars][k]; }
  // Layer k keeps the cell of its last letter: letter k + 1 is next to it in code.
  bool ByLast(int k) const { return k >= 1 && k < layout_.kinds && layout_.chained[k]; }
  size_t Entries(int k) const { return Sets(k) * (ByLast(k) ? static_cast<size_t>(k) : 1); }

  TKindLayout layout_;
  TSearchControl& control_;
  const TLayeredOptions& options_;
  const TBoardrec& board_;
};

}  // namespace

bool DistinctApplies(const std::string& toPlace) {
  std::array<int, 256> copies{};
  for (char ch : toPlace)
    if (ch != kBlank && ch != kBlack && ++copies[static_cast<unsigned char>(ch)] > 1) return false;
  return true;
}

size_t DistinctBytes(const TBoardrec& board, const std::string& toPlace, TRules rules) {
  TNoControl control;
  const TLayeredOptions options;
  return TDistinctCounter(board, toPlace, rules, control, options).PeakBytes();
}

TLayeredResult DistinctCount(const TBoardrec& board, const std::string& toPlace, TRules rules,
                             TSearchControl& control, const TLayeredOptions& options) {
  return TDistinctCounter(board, toPlace, rules, control, options).Run();
}

}  // namespace spandle
