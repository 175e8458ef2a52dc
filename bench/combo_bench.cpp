// Kind 1 of the enumerator over all 10! permutations of ten items, against
// std::next_permutation over the same permutations (the baseline). Target: at most 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "combinatorics/combo_set.h"

namespace {

// Times two loops that each walk every ordering of ten items and puts the library's speed beside
// the enumerator's. Each loop counts what it yields, so a run with the wrong total is marked as an
// error instead of being timed as a valid one. The reporter gathers the repetitions' times as they
// are reported, and main prints the ratios once all runs are over.
constexpr int kItems = 10;
constexpr std::int64_t kPermutations = 3'628'800;

void BM_StdNextPermutation(benchmark::State& state) {
  for (auto _ : state) {
    std::array<std::int64_t, kItems> items;
    std::iota(items.begin(), items.end(), 1);
    // The sorted start is itself a permutation but no call returns it, so the count begins at 1
    // and 3,628,799 successful calls bring it to 10!.
    std::int64_t yielded = 1;
    while (std::next_permutation(items.begin(), items.end())) {
      benchmark::DoNotOptimize(items.data());
      ++yielded;
    }
    if (yielded != kPermutations) state.SkipWithError("wrong number of permutations");
  }
  state.SetItemsProcessed(state.iterations() * kPermutations);
}
BENCHMARK(BM_StdNextPermutation)->Unit(benchmark::kMillisecond)->Repetitions(9);

void BM_ComboSetNext(benchmark::State& state) {
  spandle::TComboSet& set = spandle::SharedComboSet;
  for (auto _ : state) {
    set.Setup(kItems, kItems, spandle::kPermutationsUp);
    // Starts at 0, unlike the baseline, because here the first permutation also comes from a call
    // to Next.
    std::int64_t yielded = 0;
    while (set.Next()) {
      benchmark::DoNotOptimize(set.Selected);
      ++yielded;
    }
    if (yielded != kPermutations) state.SkipWithError("wrong number of permutations");
  }
  state.SetItemsProcessed(state.iterations() * kPermutations);
}
BENCHMARK(BM_ComboSetNext)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Console output as usual, then the ratio of the two loops' fastest repetitions (the least
// disturbed by other load on the machine) and of their medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also produce aggregate rows such as mean and median; only the individual,
      // error-free runs may enter the ratio.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    // These keys must match the benchmark functions' names, or no ratio is printed.
    const auto baseline = times_.find("BM_StdNextPermutation");
    const auto combo = times_.find("BM_ComboSetNext");
    // A command-line filter can leave out either loop; past this check both lists hold at least
    // one time, which Fastest and Median need.
    if (baseline == times_.end() || combo == times_.end()) return;
    std::printf(
        "Next (kind 1, R = N = 10) / std::next_permutation: fastest %.2fx, median %.2fx"
        " (target <= 1.5x)\n",
        Fastest(combo->second) / Fastest(baseline->second),
        Median(combo->second) / Median(baseline->second));
  }

 private:
  static double Fastest(std::vector<double> t) { return *std::min_element(t.begin(), t.end()); }
  static double Median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    // With nine repetitions this is index 4, the true middle; an even number would give the upper
    // of the two middle times.
    return t[t.size() / 2];
  }
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
