// A library the size of a prolific author's: listing it and adding one puzzle to it, against
// the baseline of reading the file's bytes alone. The sections are as spandle-solve
// --generate writes them (some 220 bytes each); the argument is their number (450,000 make
// some 100 MB). The memory figures come from counting every allocation: "peak_MB" is the
// most held at once during one list or append, beside "file_MB", the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/bench_require.h"
#include "library/file_access.h"
#include "library/library_file.h"

namespace {

std::atomic<size_t> heldBytes{0}, peakBytes{0};

void* Counted(size_t size) {
  // The size is kept in front of the block, so that the release knows it.
  void* block = std::malloc(size + 16);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  const size_t now = heldBytes.fetch_add(size) + size;
  for (size_t peak = peakBytes.load(); now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
  }
  return static_cast<char*>(block) + 16;
}

void Uncounted(void* pointer) {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - 16;
  heldBytes.fetch_sub(*static_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void operator delete(void* pointer) noexcept { Uncounted(pointer); }
void operator delete[](void* pointer) noexcept { Uncounted(pointer); }
void operator delete(void* pointer, size_t) noexcept { Uncounted(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Uncounted(pointer); }

namespace spandle {
namespace {

std::string Section(int i) {
  const std::string n = std::to_string(i);
  return "[5x5 both repeated L2 #" + n +
         "]\nCols=5\nRows=5\n"
         "OrigAvailable=AABBCCDDEEFFGGHHIIJJKKLLM\nDiagRule=1\nConsecrule=1\nBlack=\n"
         "Prefill=01E,02A,10K,14F,21F,22M,30J,40H,42K,\n"
         "Text=Level 2 (pairs and blocks). Code: SP1-X10W3QPWGFGPX4DDR4D8RG" +
         n + "\n";
}

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() /
         ("spandle-large-bench-" + std::to_string(::getpid()));
}

// The library file of `sections` sections, written once per size.
const std::string& LibraryFile(int sections) {
  static std::string path;
  static int written = 0;
  if (written != sections) {
    std::filesystem::create_directories(Folder());
    path = (Folder() / ("library-" + std::to_string(sections) + ".ini")).string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < sections; ++i) out << (i ? "\n" : "") << Section(i);
    written = sections;
    static const bool cleaned = [] {
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
      });
      return true;
    }();
    (void)cleaned;
  }
  return path;
}

// The memory figures of the last iteration, beside the file's size.
void SayMemory(benchmark::State& state, const std::string& path) {
  constexpr double kMb = 1 << 20;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / kMb;
  state.counters["peak_MB"] = static_cast<double>(peakBytes.load()) / kMb;
}

void StartCounting() { peakBytes = heldBytes.load(); }

// Baseline: the file's bytes, read and nothing more.
void BM_LargeReadBytes(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StartCounting();
    benchmark::DoNotOptimize(ReadWholeFile(path).text.size());
  }
  SayMemory(state, path);
}

// The window's list and spandle-solve's reading: every name, ready to load any puzzle.
void BM_LargeList(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StartCounting();
    const TLibrary library = TLibrary::Read(path);
    Require(library.Names().size() == static_cast<size_t>(state.range(0)), "every name listed");
    Require(library.Load(library.Names().back()).ok, "the last puzzle loads");
  }
  SayMemory(state, path);
}

// One puzzle added under a new name, as --append or the window's save does it.
void BM_LargeAppendOne(benchmark::State& state) {
  const std::string& path = LibraryFile(static_cast<int>(state.range(0)));
  const TLibrary library = TLibrary::Read(path);
  const TLoadResult loaded = library.Load(library.Names().front());
  Require(loaded.ok, "a puzzle to save again");
  TSaveRequest request;
  request.grid = loaded.puzzle.puzzle.grid;
  request.FillLetters = loaded.puzzle.puzzle.letters;
  request.rules = loaded.puzzle.puzzle.rules;
  int added = 0;
  for (auto _ : state) {
    request.name = "Added " + std::to_string(++added);
    StartCounting();
    Require(SavePuzzle(path, request).ok, "saved");
  }
  SayMemory(state, path);
}

constexpr int kSections = 450000;  // about 100 MB
BENCHMARK(BM_LargeReadBytes)->Arg(kSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeList)->Arg(kSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeAppendOne)->Arg(kSections)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
