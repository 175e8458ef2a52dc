// The two searches: time per ordering of the permutation search against the enumerator alone,
// TryPlace calls per second of the recursive search, and what a busy search control costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <cstdio>

#include "combinatorics/combo_set.h"
#include "solvers/searches.h"

namespace spandle {
namespace {

// Ten blank cells, each touching one of two given B's; A is among the letters to place, so no
// ordering passes and the search runs through all 10! of them.
TSearchPuzzle TenLettersNoSolution() {
  return {TBoardrec::FromRows({".  .", " B  ", "  B ", ".  ."}), "ABBCDEFGHIJK", {true, false}};
}

// Eleven blank cells, each touching one of two given B's, and A last among the letters: the
// recursive search places the other letters in every way the rule allows (about 1.8 million
// TryPlace calls) before it finds no cell for A.
TSearchPuzzle RecursiveNoSolution() {
  return {TBoardrec::FromRows({"   .", " B  ", "  B ", ".  ."}), "BBDEFGHIJKLMA", {true, false}};
}

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what);
    std::abort();
  }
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
  const TSearchPuzzle puzzle = TenLettersNoSolution();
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

// What the window's bridge does at each pause: note the total, hand over a copy of the board
// when the window has asked for one (it asks every 50 ms, here a thread every 10 ms), and read
// the stop request.
class TWindowControl final : public TSearchControl {
 public:
  TWindowControl()
      : asker_([this] {
          while (!done_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wanted_.store(true);
          }
        }) {}
  ~TWindowControl() override {
    done_.store(true);
    asker_.join();
  }
  void Report(const TBoardrec& board, std::int64_t total) override {
    total_.store(total, std::memory_order_relaxed);
    if (!wanted_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(mutex_);
    board_ = board;
    wanted_.store(false, std::memory_order_relaxed);
  }
  bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> wanted_{true};
  std::atomic<bool> done_{false};
  std::atomic<std::int64_t> total_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  TBoardrec board_;
  std::thread asker_;
};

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
  const TSearchPuzzle puzzle = RecursiveNoSolution();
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
BENCHMARK_TEMPLATE(BM_RecursiveSearch, TWindowControl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RecursiveSearch, TCopyingControl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
