// spandle-solve --generate --append at the scale of a real author: 3,000 generated puzzles
// added to a library of 5,000, in batches (what the run does when puzzles come faster than one
// save a second), against the baseline of writing the same puzzles to standard output (into a
// string) in the same run; and the old way, one whole save of the file for every puzzle, on
// 100 of them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_require.h"
#include "cli/generate_command.h"
#include "library/library_file.h"

namespace spandle {
namespace {

// 3,000 puzzles as the generator makes them: 30 made, each under 100 names (the cost of a
// save does not depend on which puzzle it is).
const std::vector<TGeneratedPuzzle>& Generated() {
  static const std::vector<TGeneratedPuzzle> puzzles = [] {
    std::vector<TGeneratedPuzzle> made;
    TGeneratorSettings settings;
    settings.level = 2;
    settings.seed = 1;
    TNoControl none;
    while (made.size() < 30) {
      const TSeedRun run = GenerateFromSeeds(settings, 10, none);
      settings.seed += run.seedsTried;
      Require(run.puzzle.kind == TGeneratedPuzzle::Made, "a puzzle is made");
      made.push_back(run.puzzle);
    }
    std::vector<TGeneratedPuzzle> all;
    for (int copy = 0; copy < 100; ++copy)
      for (TGeneratedPuzzle puzzle : made) {
        puzzle.name += " copy " + std::to_string(copy);
        all.push_back(std::move(puzzle));
      }
    return all;
  }();
  return puzzles;
}

// The library of 5,000 puzzles that the puzzles are added to, as generated sections.
const std::string& LibraryText() {
  static const std::string text = [] {
    std::string library;
    for (int i = 0; i < 5000; ++i) {
      TGeneratedPuzzle puzzle = Generated()[static_cast<size_t>(i) % 30];
      puzzle.name = "Old " + std::to_string(i);
      library += cli::GeneratedSection(puzzle) + "\n";
    }
    return library;
  }();
  return text;
}

std::string Scratch(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("spandle-append-bench-" + std::to_string(::getpid()));
  static const bool made = [&] {
    std::filesystem::create_directories(folder);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                      ("spandle-append-bench-" + std::to_string(::getpid())),
                                  ec);
    });
    return true;
  }();
  benchmark::DoNotOptimize(made);
  return (folder / name).string();
}

void ResetLibrary(const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << LibraryText();
}

// Baseline: the sections as --generate writes them to standard output.
void BM_WriteToOutput(benchmark::State& state) {
  const std::vector<TGeneratedPuzzle>& puzzles = Generated();
  for (auto _ : state) {
    std::string out;
    for (size_t i = 0; i < puzzles.size(); ++i) {
      if (i > 0) out += "\n";
      out += cli::GeneratedSection(puzzles[i]);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WriteToOutput)->Unit(benchmark::kMillisecond);

// The same puzzles added to the library in one batch: one locked save of the whole file.
void BM_AppendInOneBatch(benchmark::State& state) {
  const std::string path = Scratch("batch.ini");
  for (auto _ : state) {
    state.PauseTiming();
    ResetLibrary(path);
    state.ResumeTiming();
    std::vector<TSaveRequest> requests;
    for (const TGeneratedPuzzle& puzzle : Generated())
      requests.push_back(cli::GeneratedSaveRequest(puzzle));
    const TAppendResult result = AppendPuzzles(path, requests);
    Require(result.ok && result.added.back(), "the puzzles are added");
  }
}
BENCHMARK(BM_AppendInOneBatch)->Unit(benchmark::kMillisecond);

// The same, in batches of `range(0)` puzzles (a slower generator: a batch a second).
void BM_AppendInBatchesOf(benchmark::State& state) {
  const std::string path = Scratch("batches.ini");
  const size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ResetLibrary(path);
    state.ResumeTiming();
    std::vector<TSaveRequest> requests;
    for (const TGeneratedPuzzle& puzzle : Generated()) {
      requests.push_back(cli::GeneratedSaveRequest(puzzle));
      if (requests.size() < size && &puzzle != &Generated().back()) continue;
      Require(AppendPuzzles(path, requests).ok, "the batch is added");
      requests.clear();
    }
  }
}
BENCHMARK(BM_AppendInBatchesOf)->Arg(500)->Unit(benchmark::kMillisecond);

// The old way: a whole save of the file for each puzzle, on the first 100 only.
void BM_SaveEachOf100(benchmark::State& state) {
  const std::string path = Scratch("each.ini");
  for (auto _ : state) {
    state.PauseTiming();
    ResetLibrary(path);
    state.ResumeTiming();
    for (size_t i = 0; i < 100; ++i)
      Require(SavePuzzle(path, cli::GeneratedSaveRequest(Generated()[i])).ok, "saved");
  }
}
BENCHMARK(BM_SaveEachOf100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
