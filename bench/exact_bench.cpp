// The exact solver: deciding none / one / several (a count to 2) and full counts, each beside
// a baseline in the same run: the recursive search on the same puzzle where it finishes, and a
// plain counting search that visits every solution.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/bench_require.h"
#include "library/library_file.h"
#include "puzzle/analysis.h"
#include "solvers/exact/exact_kind_count.h"
#include "solvers/exact/exact_letter_count.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_profile_count.h"
#include "solvers/exact/exact_puzzle.h"
#include "solvers/exact/exact_search.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/search/searches.h"

namespace spandle {
namespace {

TPuzzle Make(std::vector<std::string> rows, std::string letters, bool consec, bool diag) {
  return {TBoardrec::FromRows(rows), std::move(letters), TRules{consec, diag}};
}

// A puzzle written as the library file writes it: "cr," blacked-out cells, "crL," givens.
TPuzzle FromEntries(int cols, int rows, const std::string& black, const std::string& prefill,
                    std::string letters, bool consec, bool diag) {
  TBoardrec board(cols, rows, kBlank);
  for (size_t i = 0; i + 1 < black.size(); i += 3)
    board[black[i] - '0'][black[i + 1] - '0'] = kBlack;
  for (size_t i = 0; i + 2 < prefill.size(); i += 4)
    board[prefill[i] - '0'][prefill[i + 1] - '0'] = prefill[i + 2];
  return {board, std::move(letters), TRules{consec, diag}};
}

const std::vector<std::string> kOpen5x5{"     ", "     ", "     ", "     ", "     "};

struct TNamedPuzzle {
  const char* name;
  TPuzzle puzzle;
};

// Puzzles of the shipped library and the default one: typical sizes, both rules, surplus blanks.
const std::vector<TNamedPuzzle>& Typical() {
  static const std::vector<TNamedPuzzle> puzzles = {
      {"Default", {DefaultPuzzleBoard(), kDefaultLetters, TRules{true, false}}},
      {"4x4 Gaps", FromEntries(4, 4, "", "10G,32E,", "AABBCCDDEEFFG", true, true)},
      {"5x5 Crowd", FromEntries(5, 5, "", "00I,03G,11A,13E,21C,22G,24I,30A,32J,40K,44B,",
                                "AABBCCDDEEFFGGHHIIJJKK", true, true)},
      {"5x5 Fruit",
       FromEntries(5, 5, "", "14M,21E,24L,41O,", "LLLLLEEEEEMMMMMOOOOONNNNN", false, true)},
      {"5x5 open, 20 letters", Make(kOpen5x5, "ABCDEFGHIJKLMNOPQRST", true, true)},
  };
  return puzzles;
}

// The hardest cases found by a seeded random search over letter multisets and boards: nearly
// every blank takes a letter, and the letters are a few kinds next in the alphabet, repeated.
const std::vector<TNamedPuzzle>& Worst() {
  static const std::vector<TNamedPuzzle> puzzles = {
      {"ABCDE x4, both rules", Make(kOpen5x5, "AAAABBBBCCCCDDDDEEEE", true, true)},
      {"ABCDE x4, ConsecRule", Make(kOpen5x5, "AAAABBBBCCCCDDDDEEEE", true, false)},
      {"ABCDEFG x3 (G x2), both rules", Make(kOpen5x5, "AAABBBCCCDDDEEEFFFGG", true, true)},
      {"AAABBBCCCDDDEFFGGHHHHI, both rules", Make(kOpen5x5, "AAABBBCCCDDDEFFGGHHHHI", true, true)},
      {"AAAABCCDDEFGGGGHHHH, both rules", Make(kOpen5x5, "AAAABCCDDEFGGGGHHHH", true, true)},
      {"AAABBBBCCCDDFFFGHHI, both rules", Make(kOpen5x5, "AAABBBBCCCDDFFFGHHI", true, true)},
      {"AABBBCCCDDDEFFGGGGHHIIJJ, both rules",
       Make(kOpen5x5, "AABBBCCCDDDEFFGGGGHHIIJJ", true, true)},
      {"AABBBBCCDDDEEEFFFFGGHHHH, ConsecRule",
       Make(kOpen5x5, "AABBBBCCDDDEEEFFFFGGHHHH", true, false)},
      {"AAAABBBCCCDDDDEFFFGGGHHH, ConsecRule",
       Make(kOpen5x5, "AAAABBBCCCDDDDEFFFGGGHHH", true, false)},
      // The same letters where no mirror or turn keeps the blank cells.
      {"off-centre black, AAABBBCCCDDDEFFGGHHHHI, both rules",
       Make({" .   ", "     ", "     ", "     ", "     "}, "AAABBBCCCDDDEFFGGHHHHI", true, true)},
      {"off-centre black, AABBBCCCDDDEFFGGGGHHIIJJ, both rules",
       Make({" .   ", "     ", "     ", "     ", "     "}, "AABBBCCCDDDEFFGGGGHHIIJJ", true, true)},
      // Found later by the same search: ConsecRule alone, two solutions found late.
      {"AAABBBCCCDDDDEEEEFGGIJJ, ConsecRule",
       Make(kOpen5x5, "AAABBBCCCDDDDEEEEFGGIJJ", true, false)},
      {"AAABBBCDEEEEEFFFGHIJJ, ConsecRule", Make(kOpen5x5, "AAABBBCDEEEEEFFFGHIJJ", true, false)},
      {"E given off-centre, AAABBBCCCDDDEEFFGGHHHHI, both rules",
       Make({" E   ", "     ", "     ", "     ", "     "}, "AAABBBCCCDDDEEFFGGHHHHI", true, true)},
      {"off-centre black, AAABBBCCCDDDEFFGGHHHHIJ, both rules",
       Make({" .   ", "     ", "     ", "     ", "     "}, "AAABBBCCCDDDEFFGGHHHHIJ", true, true)},
      {"3 givens, AAABBBCCDEFFGGGHH, ConsecRule",
       Make({"   . ", "   A ", "     ", "     ", "  E  "}, "EAAABBBCCDEFFGGGHH", true, false)},
  };
  return puzzles;
}

// The hard cases of near-empty 5 x 5 boards under both rules with letters two or three
// times, as the hunt found them (bench/hard_both_rules.ini says how).
std::vector<TNamedPuzzle> HardBothRules() {
  const std::string path = std::string(SPANDLE_BENCH_DIR) + "/hard_both_rules.ini";
  const TListResult list = ListPuzzles(path);
  Require(list.message.empty() && !list.names.empty(), "bench/hard_both_rules.ini");
  std::vector<TNamedPuzzle> puzzles;
  static std::vector<std::string> names;  // the benchmarks keep pointers to the names
  names.reserve(list.names.size());
  for (const std::string& name : list.names) {
    const TLoadResult loaded = LoadPuzzle(path, name);
    Require(loaded.ok, loaded.message.c_str());
    names.push_back(name);
    puzzles.push_back({names.back().c_str(), loaded.puzzle.puzzle});
  }
  return puzzles;
}

void BM_ExactDecide(benchmark::State& state, const TPuzzle& puzzle) {
  TNoControl control;
  TCountResult r;
  for (auto _ : state) r = CountSolutions(puzzle, 2, control);
  state.counters["solutions"] = static_cast<double>(r.solutions);
  state.counters["nodes"] = static_cast<double>(r.nodes);
}

void BM_RecursiveSearch(benchmark::State& state, const TPuzzle& puzzle) {
  TNoControl control;
  TSearchResult r;
  for (auto _ : state) r = RecursiveSearch(puzzle, control);
  state.counters["solved"] = r.outcome == TSearchOutcome::Solved;
  state.counters["calls"] = static_cast<double>(r.steps);
}

// The baseline counter: cells in scan order, each given every kind of letter left (or black),
// each placement tested at once against the cells already filled and the givens; every
// solution is visited one by one.
class TPlainCounter {
 public:
  TPlainCounter(const TPuzzle& p, std::int64_t limit)
      : board_(p.grid), rules_(p.rules), limit_(limit) {
    const PuzzleAnalysis a = AnalysePuzzle(p.grid, p.letters);
    Require(a.ok, "analysis");
    cells_ = a.EmptyCells;
    for (char ch : a.UnusedLetters) ++left_[ch];
    left_[kBlack] += static_cast<int>(cells_.size() - a.UnusedLetters.size());
  }
  std::int64_t Count() {
    Fill(0);
    return found_;
  }

 private:
  bool Fits(TPoint p, char ch) const {
    if (ch == kBlack) return true;
    for (int c = 0; c < board_.Cols(); ++c)
      for (int r = 0; r < board_.Rows(); ++r) {
        const char other = board_[c][r];
        if ((c == p.X && r == p.Y) || other == kBlank || other == kBlack) continue;
        const int dc = std::abs(c - p.X), dr = std::abs(r - p.Y);
        if (rules_.ConsecRule && dc <= 1 && dr <= 1 && std::abs(other - ch) <= 1) return false;
        if (rules_.DiagRule && other == ch && (dc == 0 || dr == 0 || dc == dr)) return false;
      }
    return true;
  }
  void Fill(size_t i) {
    if (found_ >= limit_) return;
    if (i == cells_.size()) {
      ++found_;
      return;
    }
    for (auto& [ch, n] : left_) {
      if (n == 0 || !Fits(cells_[i], ch)) continue;
      --n;
      board_.at(cells_[i]) = ch;
      Fill(i + 1);
      board_.at(cells_[i]) = kBlank;
      ++n;
    }
  }
  TBoardrec board_;
  TRules rules_;
  std::int64_t limit_;
  TCellList cells_;
  std::map<char, int> left_;
  std::int64_t found_ = 0;
};

// Full counts of puzzles with ten million solutions or more: A to H on an open 4 x 4 under
// ConsecRule (23,464,824), eleven letters on an open 5 x 4, thirteen letters on an open 5 x 5
// under both rules, 25 different letters with no rule (25!), and runs of consecutive letters
// under ConsecRule up to A-T on 5 x 4 and A-P on 5 x 5.
const std::vector<TNamedPuzzle>& Large() {
  static const std::vector<TNamedPuzzle> puzzles = {
      {"4x4 A-H ConsecRule", Make({"    ", "    ", "    ", "    "}, "ABCDEFGH", true, false)},
      {"5x4 ACEGIKMOQSB ConsecRule",
       Make({"     ", "     ", "     ", "     "}, "ACEGIKMOQSB", true, false)},
      {"5x5 AACEGIKMOQSUW both rules", Make(kOpen5x5, "AACEGIKMOQSUW", true, true)},
      {"5x5 A-Y no rule", Make(kOpen5x5, "ABCDEFGHIJKLMNOPQRSTUVWXY", false, false)},
      {"4x4 A-P ConsecRule (cut at 10M)",
       Make({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, false)},
      {"4x4 A-L ConsecRule", Make({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKL", true, false)},
      {"4x4 A-P ConsecRule",
       Make({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, false)},
      {"4x4 A-P both rules",
       Make({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP", true, true)},
      {"5x4 A-T ConsecRule",
       Make({"     ", "     ", "     ", "     "}, "ABCDEFGHIJKLMNOPQRST", true, false)},
      {"5x5 A-P ConsecRule", Make(kOpen5x5, "ABCDEFGHIJKLMNOP", true, false)},
  };
  return puzzles;
}

// The counts that the letter-by-letter programmes serve: many distinct letters under ConsecRule
// on 5 x 5 (the profile passes its state cap on them), and crowded boards of repeated letters.
const std::vector<TNamedPuzzle>& Layered() {
  static const std::vector<TNamedPuzzle> puzzles = {
      {"5x5 A-Y ConsecRule", Make(kOpen5x5, "ABCDEFGHIJKLMNOPQRSTUVWXY", true, false)},
      {"5x5 A-T ConsecRule", Make(kOpen5x5, "ABCDEFGHIJKLMNOPQRST", true, false)},
      {"5x5 A-Q, three blacks, ConsecRule",
       Make({".    ", "     ", "  .  ", "     ", "    ."}, "ABCDEFGHIJKLMNOPQ", true, false)},
      {"5x5 A-F x3, blacks in the centre ring, both rules",
       Make({"     ", " . . ", "     ", " . . ", "     "}, "AAABBBCCCDDDEEEFFF", true, true)},
      {"5x5 A-F x3 ConsecRule", Make(kOpen5x5, "AAABBBCCCDDDEEEFFF", true, false)},
      // Distinct letters but for a few doubled, under ConsecRule alone.
      {"5x5 ABCCDEFFGHIIJKLMNNOPQ (C F I N doubled), four blacks, ConsecRule",
       FromEntries(5, 5, "01,44,14,21,", "", "ABCCDEFFGHIIJKLMNNOPQ", true, false)},
  };
  return puzzles;
}

// The letter-by-letter programme (letters once or twice) or the kind-by-kind one alone, on
// every core.
void BM_Layered(benchmark::State& state, const TPuzzle& puzzle, bool distinct) {
  TNoControl control;
  const PuzzleAnalysis a = AnalysePuzzle(puzzle.grid, puzzle.letters);
  Require(a.ok, "analysis");
  TLayeredResult r;
  for (auto _ : state) {
    const TExactPuzzle described = DescribePuzzle(puzzle.grid, a.UnusedLetters, puzzle.rules);
    r = distinct ? LetterCount(described, control) : KindCount(described, control);
  }
  Require(r.outcome == TLayeredResult::Counted, "layered count");
  state.counters["solutions"] = static_cast<double>(r.count);
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["MB"] = static_cast<double>(r.bytes >> 20);
}

// The profile programme on every core.
void BM_ProfileCount(benchmark::State& state, const TPuzzle& puzzle) {
  TNoControl control;
  const PuzzleAnalysis a = AnalysePuzzle(puzzle.grid, puzzle.letters);
  Require(a.ok, "analysis");
  TLayeredResult r;
  for (auto _ : state)
    r = ProfileCount(DescribePuzzle(puzzle.grid, a.UnusedLetters, puzzle.rules), control);
  Require(r.outcome == TLayeredResult::Counted, "profile count");
  state.counters["solutions"] = static_cast<double>(r.count);
  state.counters["states"] = static_cast<double>(r.states);
}

// The plain counter stops here: past it only its rate matters.
constexpr std::int64_t kCountCut = 10000000;

void BM_ExactCount(benchmark::State& state, const TPuzzle& puzzle, TSolutionCount limit) {
  TNoControl control;
  TCountResult r;
  for (auto _ : state) r = CountSolutions(puzzle, limit, control);
  state.counters["solutions"] = static_cast<double>(r.solutions);
  state.counters["complete"] = r.complete;
  state.counters["nodes"] = static_cast<double>(r.nodes);
  state.counters["solutions_per_s"] =
      benchmark::Counter(static_cast<double>(r.solutions) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The depth-first search alone, as the count ran before it could turn to the profile
// programme: the baseline where it finishes in reasonable time.
void BM_SearchCount(benchmark::State& state, const TPuzzle& puzzle) {
  TNoControl control;
  const PuzzleAnalysis a = AnalysePuzzle(puzzle.grid, puzzle.letters);
  Require(a.ok, "analysis");
  TSolutionCount n = 0;
  for (auto _ : state) {
    const TExactModel model(puzzle.grid, a.UnusedLetters, puzzle.rules);
    TExactSearch search(model, control);
    n = search.Count(model.Root(), 0);
  }
  state.counters["solutions"] = static_cast<double>(n);
}

// The profile programme on one thread: the baseline for its shared layers.
void BM_ProfileOneThread(benchmark::State& state, const TPuzzle& puzzle) {
  TNoControl control;
  const PuzzleAnalysis a = AnalysePuzzle(puzzle.grid, puzzle.letters);
  Require(a.ok, "analysis");
  TLayeredOptions oneThread;
  oneThread.workers = 1;
  TLayeredResult r;
  for (auto _ : state)
    r = ProfileCount(DescribePuzzle(puzzle.grid, a.UnusedLetters, puzzle.rules), control,
                     oneThread);
  Require(r.outcome == TLayeredResult::Counted, "profile count");
  state.counters["solutions"] = static_cast<double>(r.count);
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["widest"] = static_cast<double>(r.widest);
  state.counters["MB"] = static_cast<double>(r.bytes >> 20);
}

void BM_PlainCount(benchmark::State& state, const TPuzzle& puzzle) {
  std::int64_t n = 0;
  for (auto _ : state) n = TPlainCounter(puzzle, kCountCut).Count();
  state.counters["solutions"] = static_cast<double>(n);
  state.counters["solutions_per_s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

const bool kRegistered = [] {
  for (const auto& p : Typical()) {
    benchmark::RegisterBenchmark((std::string("Decide/exact/") + p.name).c_str(), BM_ExactDecide,
                                 p.puzzle)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Decide/recursive/") + p.name).c_str(),
                                 BM_RecursiveSearch, p.puzzle)
        ->Unit(benchmark::kMillisecond);
  }
  for (const auto& p : Worst())
    benchmark::RegisterBenchmark((std::string("Worst/exact/") + p.name).c_str(), BM_ExactDecide,
                                 p.puzzle)
        ->Unit(benchmark::kMillisecond);
  for (const auto& p : HardBothRules())
    benchmark::RegisterBenchmark((std::string("Hard both rules/exact/") + p.name).c_str(),
                                 BM_ExactDecide, p.puzzle)
        ->Unit(benchmark::kMillisecond);
  // An open 5 x 5 under both rules, eleven kinds twice, all next in code, three blacks:
  // 145,656,873,384 solutions, counted on every core.
  benchmark::RegisterBenchmark("Count/exact/5x5 AABBCCDDEEFFGGHHIIJJKK both rules", BM_ExactCount,
                               Make(kOpen5x5, "AABBCCDDEEFFGGHHIIJJKK", true, true),
                               TSolutionCount{0})
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  // Twelve kinds twice, one black: the meeting's first half holds six kinds, its widest; and
  // twelve twice with one more letter, no black: both halves hold six.
  for (const char* letters : {"AABBCCDDEEFFGGHHIIJJKKLL", "AABBCCDDEEFFGGHHIIJJKKLLM"})
    benchmark::RegisterBenchmark(
        (std::string("Count/exact/5x5 ") + letters + " both rules").c_str(), BM_ExactCount,
        Make(kOpen5x5, letters, true, true), TSolutionCount{0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  for (const auto& p : Large()) {
    const bool cut = std::string(p.name).find("cut") != std::string::npos;
    benchmark::RegisterBenchmark((std::string("Count/exact/") + p.name).c_str(), BM_ExactCount,
                                 p.puzzle, cut ? TSolutionCount{kCountCut} : TSolutionCount{0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark((std::string("Count/plain/") + p.name).c_str(), BM_PlainCount,
                                 p.puzzle)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  // The search alone finishes these in seconds; on A-L and beyond it runs for minutes.
  for (const char* name : {"4x4 A-H ConsecRule", "5x4 ACEGIKMOQSB ConsecRule",
                           "5x5 AACEGIKMOQSUW both rules", "5x5 A-Y no rule"})
    for (const auto& p : Large())
      if (std::string(p.name) == name)
        benchmark::RegisterBenchmark((std::string("Count/search only/") + p.name).c_str(),
                                     BM_SearchCount, p.puzzle)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
  for (const char* name : {"4x4 A-P ConsecRule", "5x4 A-T ConsecRule"})
    for (const auto& p : Large())
      if (std::string(p.name) == name)
        benchmark::RegisterBenchmark((std::string("Count/profile, one thread/") + p.name).c_str(),
                                     BM_ProfileOneThread, p.puzzle)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
  for (const auto& p : Layered())
    benchmark::RegisterBenchmark((std::string("Count/exact/") + p.name).c_str(), BM_ExactCount,
                                 p.puzzle, TSolutionCount{0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  // 4 x 4 A-P by each programme: the distinct-letter one against the profile.
  for (const auto& p : Large())
    if (std::string(p.name) == "4x4 A-P ConsecRule") {
      benchmark::RegisterBenchmark("Count/letters/4x4 A-P ConsecRule", BM_Layered, p.puzzle, true)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("Count/kinds/4x4 A-P ConsecRule", BM_Layered, p.puzzle, false)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("Count/profile/4x4 A-P ConsecRule", BM_ProfileCount, p.puzzle)
          ->Unit(benchmark::kMillisecond);
    }
  // The doubled letters by the dense layers split by pairs of cells, and by the kinds' tables.
  for (const auto& p : Layered())
    if (std::string(p.name).find("doubled") != std::string::npos) {
      benchmark::RegisterBenchmark((std::string("Count/letters/") + p.name).c_str(), BM_Layered,
                                   p.puzzle, true)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
      benchmark::RegisterBenchmark((std::string("Count/kinds/") + p.name).c_str(), BM_Layered,
                                   p.puzzle, false)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  for (const auto& p : Layered())
    if (std::string(p.name).find(" x3") != std::string::npos)
      benchmark::RegisterBenchmark((std::string("Count/kinds/") + p.name).c_str(), BM_Layered,
                                   p.puzzle, false)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  // The window's Check: a count capped at 1,000,001 on puzzles with far more solutions.
  for (const char* name : {"4x4 A-P ConsecRule", "5x4 A-T ConsecRule"})
    for (const auto& p : Large())
      if (std::string(p.name) == name)
        benchmark::RegisterBenchmark((std::string("Check/exact/") + p.name).c_str(), BM_ExactCount,
                                     p.puzzle, TSolutionCount{1000001})
            ->Unit(benchmark::kMillisecond);
  for (const auto& p : Layered())
    if (std::string(p.name).rfind("5x5 A-", 0) == 0 &&
        std::string(p.name).find(" x3") == std::string::npos)
      benchmark::RegisterBenchmark((std::string("Check/exact/") + p.name).c_str(), BM_ExactCount,
                                   p.puzzle, TSolutionCount{1000001})
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace spandle

BENCHMARK_MAIN();
