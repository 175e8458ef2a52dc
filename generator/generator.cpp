// Generating a puzzle: plan the letters, fill a board with them, give every letter, then take
// givens away in a random order as long as the deductions of the level asked for still solve
// the puzzle; keep it when every given left is needed for one solution and the puzzle's rating
// is that level, else start again.
#include "generator/generator.h"

#include <vector>

#include "generator/letter_plan.h"
#include "generator/random.h"
#include "library/puzzle_code.h"
#include "solvers/deduction_solver.h"
#include "solvers/exact_solver.h"

namespace spandle {
namespace {

// Passes the stop request through; the counts' own reports are not the generator's progress.
class TQuietControl final : public TSearchControl {
 public:
  explicit TQuietControl(TSearchControl& outer) : outer_(outer) {}
  void Report(const TBoardrec&, std::int64_t) override {}
  bool StopRequested() override { return stopped_ = stopped_ || outer_.StopRequested(); }
  bool Stopped() const { return stopped_; }

 private:
  TSearchControl& outer_;
  bool stopped_ = false;
};

// Orders of taking givens away tried on one filled board before a new board is filled.
constexpr int kOrdersPerBoard = 3;

}  // namespace

std::string GeneratedCaseText(const TGeneratedPuzzle& puzzle) {
  return "Level " + std::to_string(puzzle.level) + " (" + LevelName(puzzle.level) +
         "). Code: " + PuzzleCode({puzzle.grid, puzzle.letters, puzzle.rules}).code;
}

TGeneratedPuzzle GeneratePuzzle(const TGeneratorSettings& settings, TSearchControl& control) {
  TGeneratedPuzzle result;
  result.name = SettingsName(settings);
  if (std::string why = CheckSettings(settings); !why.empty()) {
    result.kind = TGeneratedPuzzle::Refused;
    result.message = why;
    return result;
  }
  const TRules rules = RulesOf(settings.rules);
  TRandom random(settings.seed);
  TQuietControl quiet(control);
  const auto stop = [&] {
    TGeneratedPuzzle stopped;
    stopped.kind = TGeneratedPuzzle::Stopped;
    stopped.name = result.name;
    stopped.checks = result.checks;
    return stopped;
  };

  int tries = 0;
  int fillFailures = 0;
  while (tries < kMaxGeneratorTries) {
    if (quiet.StopRequested()) return stop();
    // Letters that will not fit get more blacked-out cells to spread over.
    TLetterPlan plan = PlanLetters(settings, fillFailures / 4, random);
    const std::optional<TBoardrec> filled = FillPlan(plan, rules, random);
    ++tries;
    if (!filled) {
      ++fillFailures;
      continue;
    }

    // Every letter given; the surplus cells are blank, to be blacked out by the player.
    TBoardrec full = plan.board;
    std::vector<TPoint> letterCells;
    for (int c = 0; c < full.Cols(); ++c)
      for (int r = 0; r < full.Rows(); ++r)
        if (plan.board[c][r] == kBlank && (*filled)[c][r] != kBlack) {
          full[c][r] = (*filled)[c][r];
          letterCells.push_back({c, r});
        }

    for (int order = 0; order < kOrdersPerBoard && tries < kMaxGeneratorTries; ++order, ++tries) {
      random.Shuffle(letterCells.data(), static_cast<int>(letterCells.size()));
      TBoardrec puzzle = full;
      // First every given that the deductions up to the level can do without: the puzzle
      // stays solvable by them, so it keeps exactly one solution.
      std::vector<TPoint> kept;
      int level = 0;  // what the deductions needed for the puzzle as it stands
      for (const TPoint cell : letterCells) {
        if (quiet.StopRequested()) return stop();
        TBoardrec fewer = puzzle;
        fewer.at(cell) = kBlank;
        const TDeductionResult deduced = SolveByDeduction({fewer, plan.letters, rules}, settings.level);
        ++result.checks;
        control.Report(fewer, result.checks);
        if (deduced.kind == TDeductionResult::Solved) {
          puzzle = fewer;
          level = deduced.level;
        } else {
          kept.push_back(cell);
        }
      }
      // The puzzle is final now, and its rating is that of the last solve that took a given away.
      if (level != settings.level) continue;
      // Then each given left must be needed: without it the puzzle has another solution.
      // Taking a given away never removes a solution, so none of them becomes free later.
      bool needed = true;
      for (const TPoint cell : kept) {
        TBoardrec fewer = puzzle;
        fewer.at(cell) = kBlank;
        const TCountResult count = CountSolutions({fewer, plan.letters, rules}, 2, quiet);
        ++result.checks;
        control.Report(fewer, result.checks);
        if (quiet.Stopped() || count.stopped) return stop();
        if (count.solutions < 2) {
          // Still one solution without it: the fewest givens make a harder puzzle.
          needed = false;
          break;
        }
      }
      if (!needed) continue;
      const TCountResult proof = CountSolutions({puzzle, plan.letters, rules}, 2, quiet);
      ++result.checks;
      control.Report(puzzle, result.checks);
      if (quiet.Stopped() || proof.stopped) return stop();
      if (!proof.complete || proof.solutions != 1) continue;
      result.kind = TGeneratedPuzzle::Made;
      result.grid = puzzle;
      result.letters = plan.letters;
      result.rules = rules;
      result.level = level;
      result.solution = *filled;
      return result;
    }
  }
  result.kind = TGeneratedPuzzle::NotFound;
  result.message = "No puzzle of level " + std::to_string(settings.level) + " turned up for \"" +
                   result.name + "\" in " + std::to_string(kMaxGeneratorTries) +
                   " tries: try another seed, size or letter style.";
  return result;
}

}  // namespace spandle
