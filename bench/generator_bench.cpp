// The generator: the time to make one puzzle, per grid size and level, over a run of seeds
// that takes the letter styles, rule sets and surplus blanks in turn. Each case reports the
// median, the 99th percentile and the worst time, and sets them beside the baseline of the same
// run: one uniqueness check of a finished puzzle of that size (the exact solver's count to 2),
// the step the generator repeats. Times are the thread's own processor time, so that other
// work on the machine does not swell them (the generator runs on one thread).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "generator/generator.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

constexpr int kSeeds = 200;

struct TMix {
  TLetterStyle style;
  TRuleChoice rules;
};
// Every letter style with every rule set it can be made with.
constexpr TMix kMix[] = {
    {TLetterStyle::Distinct, TRuleChoice::Consec}, {TLetterStyle::Repeated, TRuleChoice::Consec},
    {TLetterStyle::Repeated, TRuleChoice::Lines},  {TLetterStyle::Repeated, TRuleChoice::Both},
    {TLetterStyle::Word, TRuleChoice::Consec},     {TLetterStyle::Word, TRuleChoice::Lines},
    {TLetterStyle::Word, TRuleChoice::Both},
};

TGeneratorSettings SettingsFor(int side, int level, int seed) {
  TGeneratorSettings s;
  s.cols = s.rows = side;
  s.level = level;
  const TMix& mix = kMix[seed % std::size(kMix)];
  s.style = mix.style;
  s.rules = mix.rules;
  s.surplusBlanks = seed / std::size(kMix) % 2 == 1;
  s.seed = static_cast<std::uint64_t>(seed);
  return s;
}

double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The baseline: counting to 2 on puzzles this generator made, the check it runs per given.
double CheckMilliseconds(int side) {
  std::vector<TPuzzle> made;
  for (int seed = 0; made.size() < 8 && seed < 64; ++seed) {
    TNoControl none;
    const TGeneratedPuzzle g = GeneratePuzzle(SettingsFor(side, 2, seed), none);
    if (g.kind == TGeneratedPuzzle::Made) made.push_back(g.puzzle);
  }
  const double start = ThreadMilliseconds();
  int checks = 0;
  for (int round = 0; round < 50; ++round)
    for (const TPuzzle& p : made) {
      TNoControl none;
      benchmark::DoNotOptimize(CountSolutions(p, 2, none).solutions);
      ++checks;
    }
  return (ThreadMilliseconds() - start) / std::max(checks, 1);
}

void BM_Generate(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  std::vector<double> times;
  int made = 0, seed = 0;
  for (auto _ : state) {
    TNoControl none;
    const double start = ThreadMilliseconds();
    const TGeneratedPuzzle g = GeneratePuzzle(SettingsFor(side, level, seed++), none);
    times.push_back(ThreadMilliseconds() - start);
    made += g.kind == TGeneratedPuzzle::Made;
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[static_cast<size_t>(q * (times.size() - 1))]; };
  const double check = CheckMilliseconds(side);
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["worst_ms"] = times.back();
  state.counters["made"] = static_cast<double>(made) / times.size();
  state.counters["check_ms"] = check;
  state.counters["median_in_checks"] = at(0.5) / check;
  state.counters["p99_in_checks"] = at(0.99) / check;
}

BENCHMARK(BM_Generate)
    ->ArgNames({"side", "level"})
    ->ArgsProduct({{3, 4, 5}, {1, 2, 3}})
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
