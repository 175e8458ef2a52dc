// The two searches: time per ordering of the permutation search against the enumerator alone,
// TryPlace calls per second of the recursive search, and what the window's job runner costs
// beside no control at all and the heaviest control (a board copied at every pause).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>

#include "bench/bench_require.h"
#include "combinatorics/combo_set.h"
#include "solvers/jobs/job_runner.h"
#include "solvers/search/searches.h"

namespace spandle {
namespace {

// Ten blank cells, each touching one of two given B's; A is among the letters to place, so no
// ordering passes and the search runs through all 10! of them.
TPuzzle TenLettersNoSolution() {
  return {TBoardrec::FromRows({".  .", " B  ", "  B ", ".  ."}), "ABBCDEFGHIJK", {true, false}};
}

// Eleven blank cells, each touching one of two given B's, and A last among the letters: the
// recursive search places the other letters in every way the rule allows (about 1.8 million
// TryPlace calls) before it finds no cell for A.
TPuzzle RecursiveNoSolution() {
  return {TBoardrec::FromRows({"   .", " B  ", "  B ", ".  ."}), "BBDEFGHIJKLMA", {true, false}};
}

void BM_EnumeratorAlone(benchmark::State& state) {
  std::int64_t n = 0;
  for (auto _ : state) {
    SharedComboSet.Setup(10, 10, kPermutationsUp);
    while (SharedComboSet.Next()) ++n;
  }
  benchmark::DoNotOptimize(n);
  state.counters["ns_per_ordering"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnumeratorAlone)->Unit(benchmark::kMillisecond);

void BM_PermutationSearch(benchmark::State& state) {
  const TPuzzle puzzle = TenLettersNoSolution();
  TNoControl control;
  std::int64_t orderings = 0;
  for (auto _ : state) {
    const TSearchResult r = PermutationSearch(puzzle, control);
    Require(r.outcome == TSearchOutcome::NoSolution && r.steps == 3628800, "10! orderings");
    orderings += r.steps;
  }
  state.counters["ns_per_ordering"] = benchmark::Counter(
      static_cast<double>(orderings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PermutationSearch)->Unit(benchmark::kMillisecond);

// The window's own runner: the search runs on the runner's thread and reports to it; this
// thread plays the window, taking the latest board every 50 ms as the window's timer does, and
// running the finisher the runner posts back.
class TOwnerLoop {
 public:
  TJobRunner::TPoster Poster() {
    return [this](std::function<void()> call) {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
      ready_.notify_all();
    };
  }
  // Serves the runner until one posted call has run.
  void RunUntilPosted(TJobRunner& runner) {
    for (;;) {
      std::function<void()> call;
      {
        std::unique_lock lock(mutex_);
        if (ready_.wait_for(lock, std::chrono::milliseconds(50),
                            [this] { return !calls_.empty(); })) {
          call = std::move(calls_.front());
          calls_.pop_front();
        }
      }
      if (call) {
        call();
        return;
      }
      TBoardrec board;
      std::int64_t total = 0;
      runner.TakeReport(board, total);
      benchmark::DoNotOptimize(board);
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> calls_;
};

void BM_RecursiveSearchThroughRunner(benchmark::State& state) {
  const TPuzzle puzzle = RecursiveNoSolution();
  TOwnerLoop owner;
  TJobRunner runner(owner.Poster());
  std::int64_t calls = 0;
  for (auto _ : state) {
    TSearchResult result;
    Require(runner.Start<TSearchResult>(
                &puzzle,
                [&puzzle](TSearchControl& control) { return RecursiveSearch(puzzle, control); },
                [&result](TJobResult<TSearchResult> r) { result = std::move(r.value); }),
            "runner start");
    owner.RunUntilPosted(runner);
    Require(result.outcome == TSearchOutcome::NoSolution, "no solution");
    calls += result.steps;
  }
  state.counters["TryPlace_calls"] = static_cast<double>(calls) / state.iterations();
  state.counters["calls_per_s"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}

// The heaviest a control can be: a copy of the board at every pause.
class TCopyingControl final : public TSearchControl {
 public:
  void Report(const TBoardrec& board, std::int64_t total) override {
    board_ = board;
    total_.store(total, std::memory_order_relaxed);
  }
  bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }

 private:
  TBoardrec board_;
  std::atomic<std::int64_t> total_{0};
  std::atomic<bool> stop_{false};
};

template <class Control>
void BM_RecursiveSearch(benchmark::State& state) {
  const TPuzzle puzzle = RecursiveNoSolution();
  Control control;
  std::int64_t calls = 0;
  for (auto _ : state) {
    const TSearchResult r = RecursiveSearch(puzzle, control);
    Require(r.outcome == TSearchOutcome::NoSolution, "no solution");
    calls += r.steps;
  }
  state.counters["TryPlace_calls"] = static_cast<double>(calls) / state.iterations();
  state.counters["calls_per_s"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK_TEMPLATE(BM_RecursiveSearch, TNoControl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecursiveSearchThroughRunner)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_RecursiveSearch, TCopyingControl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
