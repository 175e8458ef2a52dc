// A library of many puzzles read once: listing and loading 5,000 sections, and checking each
// one's count to 1 as `spandle-solve --method count --limit 1` does, against the baseline of
// reading the file's bytes alone; and the old way, reading the file again for every puzzle,
// on a tenth of the sections (it grows with the square of their number).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_require.h"
#include "library/file_access.h"
#include "library/library_file.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

// `count` small puzzles, 3 x 3 to 4 x 4, with givens and blacks, each with solutions.
std::string ManyPuzzles(int count) {
  std::string text = "; many puzzles\n";
  for (int i = 0; i < count; ++i) {
    const bool big = i % 3 == 0;
    text += "[Puzzle " + std::to_string(i) + "]\n";
    text += big ? "Cols=4\nRows=4\nOrigAvailable=ABCDEFGHIJ\nDiagRule=0\nConsecrule=1\n"
                  "Black=00,01,03,13,23,30,\nPrefill=20D,21G,32I,\n"
                : "Cols=3\nRows=3\nOrigAvailable=ACEGI\nDiagRule=0\nConsecrule=1\nBlack=\n"
                  "Prefill=\n";
    text += "Hint=Puzzle number " + std::to_string(i) + "\n\n";
  }
  return text;
}

// The library file, written once per size into a scratch folder.
const std::string& LibraryFile(int sections) {
  static std::string paths[2];
  std::string& path = paths[sections == 5000 ? 0 : 1];
  if (path.empty()) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("spandle-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    path = (folder / ("library-" + std::to_string(sections) + ".ini")).string();
    std::ofstream(path, std::ios::binary) << ManyPuzzles(sections);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(
          std::filesystem::temp_directory_path() / ("spandle-bench-" + std::to_string(::getpid())),
          ec);
    });
  }
  return path;
}

// Baseline: the file's bytes, read and nothing more.
void BM_ReadBytes(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(path).text.size());
}
BENCHMARK(BM_ReadBytes)->Arg(5000)->Unit(benchmark::kMillisecond);

// The window's list: one reading.
void BM_List(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const TLibrary library = TLibrary::Read(path);
    Require(library.Names().size() == static_cast<size_t>(state.range(0)), "every name listed");
    benchmark::DoNotOptimize(library.Names().data());
  }
}
BENCHMARK(BM_List)->Arg(5000)->Unit(benchmark::kMillisecond);

// One reading, then every puzzle loaded from it.
void BM_LoadEvery(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const TLibrary library = TLibrary::Read(path);
    for (const std::string& name : library.Names()) Require(library.Load(name).ok, "loads");
  }
}
BENCHMARK(BM_LoadEvery)->Arg(5000)->Unit(benchmark::kMillisecond);

// What spandle-solve --method count --limit 1 does with the whole library.
void BM_CheckEvery(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  TNoControl none;
  for (auto _ : state) {
    const TLibrary library = TLibrary::Read(path);
    for (const std::string& name : library.Names()) {
      const TLoadResult loaded = library.Load(name);
      const TPuzzle& puzzle = loaded.puzzle.puzzle;
      Require(CountSolutions(puzzle, 1, none).solutions == 1, "a solution");
    }
  }
}
BENCHMARK(BM_CheckEvery)->Arg(5000)->Unit(benchmark::kMillisecond);

// The old way: the file read and parsed again for every puzzle, on 500 sections.
void BM_ReadAgainForEach(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const TListResult list = ListPuzzles(path);
    for (const std::string& name : list.names) Require(LoadPuzzle(path, name).ok, "loads");
  }
}
BENCHMARK(BM_ReadAgainForEach)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
