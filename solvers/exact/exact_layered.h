// What the layered counts share (letter by letter, kind by kind, and the profile's cell by
// cell): each builds one layer from the one before and holds two at a time. Their result,
// their memory bound, their progress reports, and the runner that shares a layer among
// threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "puzzle/board.h"
#include "solvers/exact/exact_count.h"
#include "solvers/exact/exact_memory.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

struct TLayeredResult {
  enum Outcome { Counted, TooLarge, Stopped } outcome = Counted;
  TSolutionCount count = 0;  // the number of solutions, when Counted
  std::int64_t states = 0;   // states built (the profile count: states expanded)
  size_t widest = 0;         // the largest layer met
  size_t bytes = 0;          // the most memory held at once; TooLarge: what the next step needed
};

// Layers of fewer items than this run on one thread: starting a thread costs some tens of
// microseconds.
inline constexpr size_t kLayerParallelFrom = size_t{1} << 15;

// How a layered count runs: its memory bound in bytes, its threads (0: one per core, at most
// 16) and the smallest layer they share, where progress goes, and the nodes spent before it
// (added to what the control hears).
struct TLayeredOptions {
  size_t memoryLimit = 0;  // 0: DefaultCountMemoryLimit()
  int workers = 0;
  size_t parallelFrom = kLayerParallelFrom;
  TCountProgressSink progress;
  std::int64_t nodesBefore = 0;
};

// The threads of a count that asks for `asked` (0: one per core it may run on, at most 16; at
// most 64).
int LayerWorkers(int asked);

// Runs `work(begin, end)` over [0, n) in runs of `chunk` on `workers` threads, this thread
// among them; on this thread alone when n is under `parallelFrom`. This thread alone calls
// `poll(done)` between its runs; once it returns true the workers stop taking runs and the
// call returns false.
bool RunInChunks(size_t n, size_t chunk, int workers,
                 const std::function<void(size_t begin, size_t end)>& work,
                 const std::function<bool(size_t done)>& poll,
                 size_t parallelFrom = kLayerParallelFrom);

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

}  // namespace spandle
