// The layered counts' threads and pacing.
#include "solvers/exact/exact_layered.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "solvers/jobs/worker_threads.h"

namespace spandle {
namespace {

using TClock = std::chrono::steady_clock;

// Taken from the steady clock, which never runs backwards, so gaps between polls cannot come out
// negative.
std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(TClock::now().time_since_epoch())
      .count();
}

// The control hears from the count this often, the progress sink every tenth as often.
constexpr std::int64_t kPollMicroseconds = 2000;
constexpr std::int64_t kProgressMicroseconds = 100000;

}  // namespace

int LayerWorkers(int asked) {
  if (asked > 0) return std::min(asked, 64);
  return std::min(UsableCores(), 16);
}

bool RunInChunks(size_t n, size_t chunk, int workers,
                 const std::function<void(size_t begin, size_t end)>& work,
                 const std::function<bool(size_t done)>& poll, size_t parallelFrom) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<bool> stop{false};
  const auto run = [&](int w) {
    while (!stop.load(std::memory_order_relaxed)) {
      // Each fetch_add hands out a different run. The counter may pass n, and a worker that gets
      // such a begin leaves the loop.
      const size_t begin = next.fetch_add(chunk);
      if (begin >= n) break;
      const size_t end = std::min(n, begin + chunk);
      work(begin, end);
      // fetch_add returns the value before the addition, so this run's length is added again to
      // include it.
      const size_t now = done.fetch_add(end - begin) + (end - begin);
      if (w == 0 && poll(now)) stop = true;
    }
  };
  if (n < parallelFrom) workers = 1;
  // No more workers than runs: n = 5000 with chunk = 2048 gives 7047 / 2048 = 3. An empty range
  // still gets one worker, which finds nothing to take.
  workers = std::max(1, std::min<int>(workers, static_cast<int>((n + chunk - 1) / chunk)));
  RunOnWorkers(workers, run, stop);
  // False even when the poll asked to stop after the last run was done.
  return !stop.load();
}

// Board, control and options are kept by reference and the scheme by pointer, so they must outlive
// the pacer.
TLayerPacer::TLayerPacer(const TBoardrec& board, TSearchControl& control,
                         const TLayeredOptions& options, const char* scheme, int layers)
    : board_(board),
      control_(control),
      options_(options),
      scheme_(scheme),
      layers_(layers),
      lastPoll_(NowMicroseconds()) {}

bool TLayerPacer::Poll(int layer, std::int64_t states) {
  const std::int64_t now = NowMicroseconds();
  // Too soon after the last poll, the control is not asked, so a pending stop shows only at a
  // later call.
  if (now - lastPoll_ < kPollMicroseconds) return false;
  static_assert(kProgressMicroseconds % kPollMicroseconds == 0);
  // Tells when a 100 ms boundary lies between the two polls: from 199000 to 201500 the quotient
  // goes from 1 to 2. This needs the old lastPoll_, so it comes before the update.
  if (now / kProgressMicroseconds != lastPoll_ / kProgressMicroseconds) Tell(layer, states);
  lastPoll_ = now;
  control_.Report(board_, options_.nodesBefore + states);
  return control_.StopRequested();
}

// Layer calls this directly, so the start of a layer is told whatever the time since the last
// report.
void TLayerPacer::Tell(int layer, std::int64_t states) {
  if (!options_.progress) return;
  TCountProgress progress;
  progress.scheme = scheme_;
  progress.layer = layer;
  progress.layers = layers_;
  progress.states = states;
  options_.progress(progress);
}

}  // namespace spandle
