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
    const TBinomials& b = Binomials();
    const int vars = layout_.vars;
    for (int k = 0; k < m; ++k) {
      pacer.Layer(k + 1, result.states);
      const int n = k + 1;
      const bool last = n == m;
      const bool prevByLast = ByLast(k);
      const bool outByLast = ByLast(n);
      std::unique_ptr<TSolutionCount[]> sums;
      if (prevByLast) {
        sums.reset(new (std::nothrow) TSolutionCount[Sets(k)]);
        if (!sums) return TooLarge(result);
        const TSolutionCount* row = prev.get();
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
      }
      std::unique_ptr<TSolutionCount[]> out;
      if (!last) {
        out.reset(new (std::nothrow) TSolutionCount[Entries(n)]);
        if (!out) return TooLarge(result);
      }
      const TMask allowed = layout_.allowed[k];
      const TSolutionCount* from = prev.get();
      const TSolutionCount* fromSums = sums.get();
      TSolutionCount* to = out.get();
      TSolutionCount total = 0;
      std::mutex totalLock;
      const auto work = [&](size_t begin, size_t end) {
        TMask set = UnrankSet(begin, n, vars);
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
            if ((allowed >> c) & 1) {
              const std::uint64_t rest = pre[i] + suf[i];
              if (prevByLast) {
                const TMask t = set & ~(TMask{1} << c);
                v = fromSums[rest];
                const TSolutionCount* row = from + rest * k;
                for (TMask near = t & layout_.touch[c]; near; near &= near - 1) {
                  const int d = std::countr_zero(near);
                  v -= row[std::popcount(t & ((TMask{1} << d) - 1))];
                }
              } else {
                v = from[rest];
              }
            }
            if (outByLast)
              to[r * n + i] = v;
            else
              acc += v;
          }
          if (last)
            chunkTotal += acc;
          else if (!outByLast)
            to[r] = acc;
        }
        if (last) {
          const std::lock_guard<std::mutex> hold(totalLock);
          total += chunkTotal;
        }
      };
      const size_t perSet = outByLast ? static_cast<size_t>(n) : 1;
      std::int64_t built = 0;  // entries of this layer built by the last poll
      const bool whole = RunInChunks(Sets(n), kChunkSets, Workers(), work, [&](size_t done) {
        built = static_cast<std::int64_t>(done * perSet);
        return pacer.Poll(n, result.states + built);
      });
      if (!whole) {
        result.states += built;
        result.outcome = TLayeredResult::Stopped;
        return result;
      }
      result.states += static_cast<std::int64_t>(Entries(n));
      result.widest = std::max(result.widest, Entries(n));
      if (last) result.count = total;
      prev = std::move(out);
    }
    return result;
  }

 private:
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
