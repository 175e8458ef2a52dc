// The next step: the time NextStep takes on 5x5 boards of each level, taken at every point of
// the deduction paths of generated puzzles (every letter style and rule set, with and without
// surplus blanks). Each case reports the median and the worst time of one call, in thread
// processor time; a hint must feel instant (median under 5 ms, worst under 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "generator/generator.h"
#include "solvers/deduction/next_step.h"

namespace spandle {
namespace {

constexpr int kPuzzles = 24;

struct TBoardCase {
  TPuzzle puzzle;
  TBoardrec board;
};

std::vector<TBoardCase> BoardsOfLevel(int level) {
  std::vector<TBoardCase> boards;
  for (int seed = 1; seed <= kPuzzles; ++seed) {
    TGeneratorSettings s;
    s.cols = s.rows = 5;
    s.level = level;
    s.rules = static_cast<TRuleChoice>(seed % 3);
    s.style = static_cast<TLetterStyle>(seed / 3 % 3);
    s.surplusBlanks = seed % 2 == 0;
    s.seed = static_cast<std::uint64_t>(seed);
    TNoControl control;
    const TGeneratedPuzzle g = GeneratePuzzle(s, control);
    if (g.kind != TGeneratedPuzzle::Made) continue;
    TBoardrec board = g.puzzle.grid;
    for (int guard = 0; guard < kMaxCells; ++guard) {
      boards.push_back({g.puzzle, board});
      const TNextStep step = NextStep(g.puzzle, board);
      if (step.kind != TNextStep::Place) break;
      board.at(step.cell) = step.letter;
    }
  }
  return boards;
}

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_NextStep(benchmark::State& state) {
  const std::vector<TBoardCase> boards = BoardsOfLevel(static_cast<int>(state.range(0)));
  std::vector<double> times;
  for (auto _ : state) {
    for (const TBoardCase& c : boards) {
      const double start = ThreadMs();
      benchmark::DoNotOptimize(NextStep(c.puzzle, c.board));
      times.push_back(ThreadMs() - start);
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["worst_ms"] = times.empty() ? 0 : times.back();
}
BENCHMARK(BM_NextStep)->DenseRange(1, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
