// What the layered counts share: the letter-by-letter programmes place the kinds of letter in
// code order, one layer per kind, and hold two layers at a time. Their result, their memory
// bound, their progress reports, and the runner that shares a layer among threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

struct TLayeredResult {
  enum Outcome { Counted, TooLarge, Stopped } outcome = Counted;
  TSolutionCount count = 0;  // the number of solutions, when Counted
  std::int64_t states = 0;   // states built
  size_t widest = 0;         // the largest layer met
  size_t bytes = 0;          // the most memory held at once; TooLarge: what the next step needed
};

// How a layered count runs: its memory bound in bytes, its threads (0: one per core, at most
// 16), where progress goes, and the nodes spent before it (added to what the control hears).
struct TLayeredOptions {
  size_t memoryLimit = 0;  // 0: DefaultCountMemoryLimit()
  int workers = 0;
  TCountProgressSink progress;
  std::int64_t nodesBefore = 0;
};

// The puzzle as the layered counts see it: the blank cells, numbered in column-major order,
// with the cells each one touches and shares a line with; the kinds of letter to place in code
// order, each with its copies and the cells the givens leave it.
struct TKindLayout {
  using TMask = std::uint32_t;
  int vars = 0;
  std::array<TMask, kMaxCells> touch{};  // ConsecRule only
  std::array<TMask, kMaxCells> line{};   // DiagRule only
  int kinds = 0;
  int letters = 0;                          // copies of all kinds
  std::array<char, kMaxCells> code{};
  std::array<int, kMaxCells> copies{};
  std::array<TMask, kMaxCells> allowed{};
  // Kind j is next in code to kind j - 1 under ConsecRule: their copies may not touch.
  std::array<bool, kMaxCells> chained{};
  TMask All() const { return vars == 0 ? 0 : (TMask{1} << vars) - 1; }
};
TKindLayout LayOutKinds(const TBoardrec& board, const std::string& toPlace, TRules rules);

// Sets of cells by their rank among the sets of as many cells, in colex order: the set
// {p0 < p1 < ...} has rank C(p0, 1) + C(p1, 2) + ...
using TBinomials = std::array<std::array<std::uint64_t, kMaxCells + 2>, kMaxCells + 2>;
const TBinomials& Binomials();
std::uint64_t RankSet(std::uint32_t set);
std::uint32_t UnrankSet(std::uint64_t rank, int size, int vars);
// The next set of as many cells in colex order.
inline std::uint32_t NextSet(std::uint32_t x) {
  const std::uint32_t low = x & (~x + 1);
  const std::uint32_t up = x + low;
  return (((up ^ x) >> 2) / low) | up;
}

int LayerWorkers(int asked);

// Runs `work(begin, end)` over [0, n) in runs of `chunk` on `workers` threads, this thread
// among them. This thread alone calls `poll(done)` between its runs; once it returns true the
// workers stop taking runs and the call returns false.
bool RunInChunks(size_t n, size_t chunk, int workers,
                 const std::function<void(size_t begin, size_t end)>& work,
                 const std::function<bool(size_t done)>& poll);

// Reports to the control and asks it, at most every few milliseconds; tells the progress sink
// where the count stands.
class TLayerPacer {
 public:
  TLayerPacer(const TBoardrec& board, TSearchControl& control, const TLayeredOptions& options,
              const char* scheme, int layers);
  // True when the count is to stop.
  bool Poll(int layer, std::int64_t states);
  void Layer(int layer, std::int64_t states) { Tell(layer, states); }

 private:
  void Tell(int layer, std::int64_t states);
  const TBoardrec& board_;
  TSearchControl& control_;
  const TLayeredOptions& options_;
  const char* scheme_;
  int layers_;
  std::int64_t lastPoll_ = 0;
};

// "The count needs N MB of memory; its limit is M MB" and, when given, ", " + what set the
// limit, then "."; a size under a megabyte is told in KB.
std::string MemoryMessage(size_t needed, size_t limit, const std::string& source = "");

}  // namespace spandle
