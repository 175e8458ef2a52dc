// Generating a puzzle: plan the letters, fill a board with them, give every letter, then take
// givens away in a random order as long as the deductions of the level asked for still solve
// the puzzle; keep it when every given left is needed for one solution and the puzzle's rating
// is that level, else start again.
#include "generator/generator.h"

#include <new>
#include <string_view>
#include <vector>

#include "generator/letter_plan.h"
#include "generator/random.h"
#include "library/puzzle_code.h"
#include "solvers/deduction/deduction_solver.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/job_guard.h"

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

// One run of the generator: its settings and rules, the stop request, and the checks made.
struct TGeneration {
  const TGeneratorSettings& settings;
  TRules rules;
  TSearchControl& control;  // the caller's: each check is reported there
  TQuietControl quiet;      // the counts' control
  TGeneratedPuzzle& result;

  // A check of `board` made: counted and reported.
  void Checked(const TBoardrec& board) {
    ++result.checks;
    control.Report(board, result.checks);
  }
};

// What one order of taking givens away came to.
enum class TVerdict { Made, Rejected, Stopped, Failed };

// The plan's board with every letter of the filled board given; the cells given, in `cells`.
// The surplus cells are blank, to be blacked out by the player.
TBoardrec GiveEveryLetter(const TLetterPlan& plan, const TBoardrec& filled,
                          std::vector<TPoint>& cells) {
  TBoardrec full = plan.board;
  for (int c = 0; c < full.Cols(); ++c)
    for (int r = 0; r < full.Rows(); ++r)
      if (plan.board[c][r] == kBlank && filled[c][r] != kBlack) {
        full[c][r] = filled[c][r];
        cells.push_back({c, r});
      }
  return full;
}

// Takes away, in the order of `cells`, every given that the deductions up to the level can do
// without: the puzzle stays solvable by them, so it keeps exactly one solution. The givens
// left go to `kept`; `level` is what the deductions needed for the puzzle as it stands.
TVerdict TakeGivensAway(TGeneration& g, const std::string& letters,
                        const std::vector<TPoint>& cells, TBoardrec& puzzle,
                        std::vector<TPoint>& kept, int& level) {
  for (const TPoint cell : cells) {
    if (g.quiet.StopRequested()) return TVerdict::Stopped;
    TBoardrec fewer = puzzle;
    fewer.at(cell) = kBlank;
    const TDeductionResult deduced = SolveByDeduction({fewer, letters, g.rules}, g.settings.level);
    g.Checked(fewer);
    if (deduced.kind == TDeductionResult::Solved) {
      puzzle = fewer;
      level = deduced.level;
    } else {
      kept.push_back(cell);
    }
  }
  return TVerdict::Made;
}

// Each given left must be needed: without it the puzzle has another solution. Taking a given
// away never removes a solution, so none of them becomes free later.
TVerdict EveryGivenNeeded(TGeneration& g, const std::string& letters, const TBoardrec& puzzle,
                          const std::vector<TPoint>& kept) {
  for (const TPoint cell : kept) {
    TBoardrec fewer = puzzle;
    fewer.at(cell) = kBlank;
    const TCountResult count = CountSolutions({fewer, letters, g.rules}, 2, g.quiet);
    g.Checked(fewer);
    if (g.quiet.Stopped() || count.stopped) return TVerdict::Stopped;
    if (count.outcome == TSearchOutcome::Failed) return TVerdict::Failed;
    // Still one solution without it: the fewest givens make a harder puzzle.
    if (count.solutions < 2) return TVerdict::Rejected;
  }
  return TVerdict::Made;
}

// One order of taking givens away from the fully given board: the puzzle, when it is made.
TVerdict TryOrder(TGeneration& g, const std::string& letters, const TBoardrec& full,
                  const std::vector<TPoint>& cells, TBoardrec& puzzle, int& level) {
  puzzle = full;
  std::vector<TPoint> kept;
  level = 0;
  if (TakeGivensAway(g, letters, cells, puzzle, kept, level) == TVerdict::Stopped)
    return TVerdict::Stopped;
  // The puzzle is final now, and its rating is that of the last solve that took a given away.
  if (level != g.settings.level) return TVerdict::Rejected;
  if (const TVerdict needed = EveryGivenNeeded(g, letters, puzzle, kept); needed != TVerdict::Made)
    return needed;
  const TCountResult proof = CountSolutions({puzzle, letters, g.rules}, 2, g.quiet);
  g.Checked(puzzle);
  if (g.quiet.Stopped() || proof.stopped) return TVerdict::Stopped;
  if (proof.outcome == TSearchOutcome::Failed) return TVerdict::Failed;
  if (!proof.complete || proof.solutions != 1) return TVerdict::Rejected;
  return TVerdict::Made;
}

// Passes everything through, the reports' totals raised by what earlier runs counted.
class TRunningOnControl final : public TSearchControl {
 public:
  explicit TRunningOnControl(TSearchControl& outer) : outer_(outer) {}
  void Report(const TBoardrec& board, std::int64_t total) override {
    outer_.Report(board, earlier + total);
  }
  bool StopRequested() override { return outer_.StopRequested(); }
  std::int64_t earlier = 0;

 private:
  TSearchControl& outer_;
};

TGeneratedPuzzle StoppedGeneration(const TGeneratedPuzzle& result) {
  TGeneratedPuzzle stopped;
  stopped.kind = TGeneratedPuzzle::Stopped;
  stopped.name = result.name;
  stopped.checks = result.checks;
  return stopped;
}

}  // namespace

std::string GeneratedCaseText(const TGeneratedPuzzle& puzzle) {
  return "Level " + std::to_string(puzzle.level) + " (" + LevelName(puzzle.level) +
         "). Code: " + PuzzleCode(puzzle.puzzle).code;
}

bool IsCaseTextOfAnother(const std::string& text, const TPuzzle& puzzle) {
  // "Level " digits " (" name "). Code: " code, as GeneratedCaseText writes it.
  constexpr std::string_view kLevel = "Level ", kCode = "). Code: ";
  if (text.rfind(kLevel, 0) != 0) return false;
  std::size_t at = kLevel.size();
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  if (at == kLevel.size() || text.compare(at, 2, " (") != 0) return false;
  const std::size_t code = text.find(kCode, at);
  if (code == std::string::npos) return false;
  const std::string written = text.substr(code + kCode.size());
  if (written.rfind(kPuzzleCodePrefix, 0) != 0) return false;
  const TPuzzleCodeResult own = PuzzleCode(puzzle);
  return !own.ok || own.code != written;
}

namespace {

TGeneratedPuzzle Generate(const TGeneratorSettings& settings, TSearchControl& control) {
  TGeneratedPuzzle result;
  result.name = SettingsName(settings);
  if (std::string why = CheckSettings(settings); !why.empty()) {
    result.kind = TGeneratedPuzzle::Refused;
    result.message = why;
    return result;
  }
  TGeneration g{settings, RulesOf(settings.rules), control, TQuietControl(control), result};
  TRandom random(settings.seed);

  int tries = 0;
  int fillFailures = 0;
  while (tries < kMaxGeneratorTries) {
    if (g.quiet.StopRequested()) return StoppedGeneration(result);
    // Letters that will not fit get more blacked-out cells to spread over.
    TLetterPlan plan = PlanLetters(settings, fillFailures / 4, random);
    const std::optional<TBoardrec> filled = FillPlan(plan, g.rules, random);
    ++tries;
    if (!filled) {
      ++fillFailures;
      continue;
    }
    std::vector<TPoint> letterCells;
    const TBoardrec full = GiveEveryLetter(plan, *filled, letterCells);
    for (int order = 0; order < kOrdersPerBoard && tries < kMaxGeneratorTries; ++order, ++tries) {
      random.Shuffle(letterCells.data(), static_cast<int>(letterCells.size()));
      TBoardrec puzzle;
      int level = 0;
      const TVerdict verdict = TryOrder(g, plan.letters, full, letterCells, puzzle, level);
      if (verdict == TVerdict::Stopped) return StoppedGeneration(result);
      // A count without memory has proved nothing: no other order or board fares better.
      if (verdict == TVerdict::Failed) throw std::bad_alloc();
      if (verdict == TVerdict::Rejected) continue;
      result.kind = TGeneratedPuzzle::Made;
      result.puzzle = {puzzle, plan.letters, g.rules};
      result.level = level;
      result.solution = *filled;
      return result;
    }
  }
  result.kind = TGeneratedPuzzle::NotFound;
  result.message = "No puzzle of level " + std::to_string(settings.level) + " turned up for \"" +
                   result.name + "\" in " + std::to_string(kMaxGeneratorTries) +
                   " tries: try another puzzle number (seed), size, letter style or difficulty.";
  return result;
}

}  // namespace

TGeneratedPuzzle GeneratePuzzle(const TGeneratorSettings& settings, TSearchControl& control) {
  TGeneratedPuzzle failed;
  failed.kind = TGeneratedPuzzle::Failed;
  failed.name = SettingsName(settings);
  return GuardJob([&] { return Generate(settings, control); }, failed);
}

TSeedRun GenerateFromSeeds(const TGeneratorSettings& settings, std::uint64_t maxSeeds,
                           TSearchControl& control) {
  TSeedRun run;
  TRunningOnControl runningOn(control);
  TGeneratorSettings seeded = settings;
  std::string firstName;
  do {
    run.puzzle = GeneratePuzzle(seeded, runningOn);
    ++run.seedsTried;
    runningOn.earlier += run.puzzle.checks;
    run.puzzle.checks = runningOn.earlier;
    if (run.puzzle.kind != TGeneratedPuzzle::NotFound) return run;
    if (run.firstMiss.empty()) {
      run.firstMiss = run.puzzle.message;
      firstName = run.puzzle.name;
    }
    ++seeded.seed;
  } while (run.seedsTried < maxSeeds);
  if (run.seedsTried > 1)
    run.puzzle.message = "No puzzle of level " + std::to_string(settings.level) +
                         " turned up for \"" + firstName + "\" nor for the next " +
                         std::to_string(run.seedsTried - 1) +
                         " puzzle numbers: try another size, letter style or difficulty.";
  return run;
}

}  // namespace spandle
