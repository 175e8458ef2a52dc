// A book of 100 new puzzles with their solutions, from generation to the PDF file's bytes, on
// one thread; beside it, the generation of the same 100 puzzles alone, the baseline of the same
// run, so that what printing adds shows apart. The aim: the whole book in under 2 s.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <vector>

#include "bench/bench_require.h"
#include "book/book_plan.h"
#include "generator/generator.h"
#include "paper/book_render.h"

namespace spandle {
namespace {

constexpr int kPuzzles = 100;

// 5 x 5 puzzles of both rules and repeated letters at level 2, as spandle-solve makes them.
std::vector<TSheetEntry> Generated() {
  TGeneratorSettings settings;
  settings.cols = settings.rows = 5;
  settings.rules = TRuleChoice::Both;
  settings.style = TLetterStyle::Repeated;
  settings.level = 2;
  settings.seed = 1;
  std::vector<TSheetEntry> entries;
  while (static_cast<int>(entries.size()) < kPuzzles) {
    TNoControl none;
    const TSeedRun run = GenerateFromSeeds(settings, 4 * kPuzzles, none);
    Require(run.puzzle.kind == TGeneratedPuzzle::Made, "the generator makes the book's puzzles");
    settings.seed += run.seedsTried;
    const TGeneratedPuzzle& made = run.puzzle;
    entries.push_back(MakeSolvedEntry(made.name, made.puzzle, made.solution, made.level));
  }
  return entries;
}

void BM_GenerateOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Generated().size());
}
BENCHMARK(BM_GenerateOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_BookWithSolutions(benchmark::State& state) {
  const TBookOptions options{static_cast<int>(state.range(0)), true, TPaperSize::A4};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<TSheetEntry> entries = Generated();
    const QByteArray pdf = PdfBook(PlanBook(entries, options), entries, options.paper);
    Require(!pdf.isEmpty(), "the book is drawn");
    bytes = static_cast<std::size_t>(pdf.size());
  }
  state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_BookWithSolutions)
    ->Arg(1)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace spandle

int main(int argc, char** argv) {
  // Drawn as spandle-solve --export draws: on the offscreen platform, no display needed.
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
