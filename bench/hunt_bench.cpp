// The hunt for hard puzzles of one family: near-empty 5 x 5 boards under both rules with
// letters repeated two or three times. Random puzzles from a seed are decided (a count to 2)
// by the exact solver one after another, and the slowest are written out as library
// sections, ready for spandle-solve, the benchmark and the clingo script.
//   usage: hunt_bench [PUZZLES [SEED [KEEP]]]    (defaults: 20000 puzzles, seed 1, keep 30)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

struct TDrawn {
  std::string letters;
  std::string black;    // "cr," as the library writes it
  std::string prefill;  // "crL,"
  TPuzzle puzzle;
};

// A run of kinds next in the alphabet, each two or three times (now and then once), 20 to 25
// letters in all; no given or one given letter of the set, no black or one, each half the
// time. The letters never outnumber the blank cells.
TDrawn Draw(std::mt19937_64& random) {
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  TDrawn d;
  TBoardrec board(5, 5, kBlank);
  const bool black = uniform(0, 1) == 1, given = uniform(0, 1) == 1;
  const int most = black ? 24 : 25;
  const int wanted = uniform(20, most);
  char kind = static_cast<char>('A' + uniform(0, 3));
  while (static_cast<int>(d.letters.size()) < wanted) {
    const int roll = uniform(0, 9);
    const int copies = roll == 0 ? 1 : (roll <= 5 ? 2 : 3);
    for (int i = 0; i < copies && static_cast<int>(d.letters.size()) < wanted; ++i)
      d.letters += kind;
    ++kind;
  }
  if (black) {
    const int c = uniform(0, 4), r = uniform(0, 4);
    board[c][r] = kBlack;
    d.black = std::string{static_cast<char>('0' + c), static_cast<char>('0' + r), ','};
  }
  if (given) {
    int c = 0, r = 0;
    do {
      c = uniform(0, 4);
      r = uniform(0, 4);
    } while (board[c][r] != kBlank);
    const char letter = d.letters[uniform(0, static_cast<int>(d.letters.size()) - 1)];
    board[c][r] = letter;
    d.prefill = std::string{static_cast<char>('0' + c), static_cast<char>('0' + r), letter, ','};
  }
  d.puzzle = {board, d.letters, TRules{true, true}};
  return d;
}

struct TTimed {
  double ms = 0;
  int index = 0;
  TDrawn drawn;
  TCountResult result;
};

}  // namespace
}  // namespace spandle

int main(int argc, char** argv) {
  using namespace spandle;
  const long puzzles = argc > 1 ? std::atol(argv[1]) : 20000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const size_t keep = argc > 3 ? static_cast<size_t>(std::atol(argv[3])) : 30;
  std::mt19937_64 random(seed);
  std::vector<TTimed> slowest;
  double total = 0;
  for (long i = 0; i < puzzles; ++i) {
    TTimed t{0, static_cast<int>(i), Draw(random), {}};
    TNoControl control;
    const auto start = std::chrono::steady_clock::now();
    t.result = CountSolutions(t.drawn.puzzle, 2, control);
    t.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += t.ms;
    slowest.push_back(std::move(t));
    std::sort(slowest.begin(), slowest.end(),
              [](const TTimed& a, const TTimed& b) { return a.ms > b.ms; });
    if (slowest.size() > keep) slowest.pop_back();
  }
  std::printf("; %ld puzzles from seed %llu: %.1f ms in all, %.3f ms each on average\n", puzzles,
              seed, total, puzzles ? total / static_cast<double>(puzzles) : 0.0);
  for (const TTimed& t : slowest) {
    const char* answer =
        t.result.solutions == 0 ? "none" : (t.result.solutions == 1 ? "one" : "2+");
    std::printf(
        "\n[hunt %llu #%d]\n; %.1f ms, %s\nCols=5\nRows=5\nOrigAvailable=%s\nDiagRule=1\n"
        "Consecrule=1\nBlack=%s\nPrefill=%s\n",
        seed, t.index, t.ms, answer, t.drawn.letters.c_str(), t.drawn.black.c_str(),
        t.drawn.prefill.c_str());
  }
  return 0;
}
