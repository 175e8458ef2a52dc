// The game in progress and its file: a move, the game written as text and read back, the file
// replaced on disk, and the whole way from a key to the saved file as the window would take it
// without a saver thread (its time distribution, the 99th percentile as a counter). The games
// are on a blank 5 x 5 puzzle of 25 letters, the long one with Fill marks and 200 moves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_require.h"
#include "library/file_access.h"
#include "puzzle/game.h"

namespace spandle {
namespace {

std::int64_t StillClock() { return 5000; }

TGame BlankGame() {
  TGame game(StillClock);
  game.SetRules({true, false});
  game.Resize({5, 5});
  game.SetBoard(TBoardrec(5, 5, kBlank));
  Require(game.Analyse("ABCDEFGHIJKLMNOPQRSTUVWXY").ok, "the puzzle analyses");
  game.StartHistory();
  return game;
}

// Move `n` of a long game: letters typed and moved from cell to cell, every fourth move the
// last letter erased. Returns whether it made a step of the history.
bool Move(TGame& game, int n) {
  const int cell = n % 4 == 0 ? n - 1 : n;
  const char32_t key = n % 4 == 0 ? U' ' : static_cast<char32_t>('A' + (n * 7 + n / 25) % 25);
  const std::size_t before = game.History().CurrentIndex();
  game.Key({cell % 5, (cell / 5) % 5}, key);
  return game.History().CurrentIndex() != before;
}

// Fill marks, then 200 moves, each one step of the history.
TGame LongGame() {
  TGame game = BlankGame();
  Require(game.FillMarks().kind == TMove::Changed, "Fill marks");
  for (int n = 1; n <= 200; ++n) Require(Move(game, n), "every move a step");
  return game;
}

std::string ScratchFile() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("spandle-game-bench-" + std::to_string(::getpid()));
  static const bool made = [] {
    std::filesystem::create_directories(folder);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return true;
  }();
  (void)made;
  return (folder / "Spandle-game.txt").string();
}

// A key on a cell, then Undo so that the history does not grow: a pair of moves.
void BM_KeyAndUndo(benchmark::State& state) {
  TGame game = LongGame();
  int n = 0;
  for (auto _ : state) {
    if (Move(game, 201 + n++ % 100)) game.Undo();
  }
}
BENCHMARK(BM_KeyAndUndo);

void BM_ToText(benchmark::State& state) {
  const TGame game = LongGame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = game.ToText();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ToText);

void BM_FromText(benchmark::State& state) {
  const std::string text = LongGame().ToText();
  TGame read(StillClock);
  std::string message;
  for (auto _ : state) Require(read.FromText(text, message), "reads back");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FromText);

// One whole-file replace: a fresh file written, flushed to disk and renamed over the old one.
void BM_ReplaceFile(benchmark::State& state) {
  const std::string text = LongGame().ToText();
  const std::string path = ScratchFile();
  for (auto _ : state) Require(ReplaceFileContents(path, text).empty(), "the file is written");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReplaceFile)->Unit(benchmark::kMicrosecond);

// Key, ToText and ReplaceFileContents one after the other, timed each time; Undo (untimed)
// keeps the history at 200 moves. Counters: the median, the 99th percentile and the worst.
void BM_KeyToSavedFile(benchmark::State& state) {
  TGame game = LongGame();
  const std::string path = ScratchFile();
  std::vector<double> seconds;
  int n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool step = Move(game, 201 + n++ % 100);
    Require(ReplaceFileContents(path, game.ToText()).empty(), "the file is written");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds.push_back(took.count());
    if (step) game.Undo();
  }
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&](double q) {
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * seconds.size()))] *
           1e6;
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = seconds.back() * 1e6;
}
BENCHMARK(BM_KeyToSavedFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
