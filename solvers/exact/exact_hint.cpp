// FindHint: checks the player's placed letters against the puzzle's solutions and picks one
// correct letter for one blank cell, or names a placed letter that no solution has.
#include <bit>
#include <optional>
#include <vector>

#include "puzzle/analysis.h"
#include "solvers/exact/exact_hint.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_search.h"
#include "solvers/jobs/job_guard.h"

namespace spandle {
namespace {

struct TPlacement {
  int var;
  int type;  // -1: not among the letters to place
  char code;
};

std::string WrongLetterMessage(char code, TPoint cell) {
  return std::string("The letter ") + code + " at column " + std::to_string(cell.X + 1) + ", row " +
         std::to_string(cell.Y + 1) + " is not part of any solution.";
}

class THintFinder {
 public:
  THintFinder(const TExactModel& model, TSearchControl& control)
      : model_(model), search_(model, control) {}

  THintResult Find(const TBoardrec& grid) {
    // A letter where the puzzle has no blank cell (on one of its own blacked-out cells) is
    // part of no solution, and its copy is not free for another cell.
    if (const auto stray = StrayLetter(grid)) return WrongAt(*stray, grid.at(*stray));
    if (!Solvable(model_.Root()))
      return Ended(stopped_ ? THintResult::Stopped : THintResult::NoSolution);
    std::vector<TPlacement> placed;
    for (int v = 0; v < model_.Vars(); ++v) {
      const char code = grid.at(model_.Cell(v));
      if (code != kBlank) placed.push_back({v, model_.TypeOf(code), code});
    }
    TExactState state = model_.Root();
    bool together = true;
    for (const auto& p : placed) together = together && Put(state, p);
    if (!(together && Solvable(state))) {
      if (stopped_) return Ended(THintResult::Stopped);
      return Wrong(placed);
    }
    if (stopped_) return Ended(THintResult::Stopped);
    if (state.open == 0) return Ended(THintResult::Complete);
    return Pick(state);
  }

 private:
  // Puts one placed letter on the state, when the state still has room for it there.
  bool Put(TExactState& state, const TPlacement& p) const {
    if (p.type < 0 || !(model_.Domain(state, p.var) >> p.type & 1)) return false;
    return model_.Assign(state, p.var, p.type);
  }

  bool Solvable(const TExactState& state) {
    if (stopped_ || !model_.Feasible(state)) return false;
    const bool any = search_.Count(state, 1) > 0;
    stopped_ = search_.Stopped();
    return any && !stopped_;
  }

  // The first placed letter that no solution has on its own; failing that, the first one
  // that no solution has together with the placed letters before it.
  THintResult Wrong(const std::vector<TPlacement>& placed) {
    for (const auto& p : placed) {
      TExactState alone = model_.Root();
      if (!(Put(alone, p) && Solvable(alone))) {
        if (stopped_) return Ended(THintResult::Stopped);
        return WrongAt(p);
      }
    }
    TExactState state = model_.Root();
    for (const auto& p : placed) {
      if (!(Put(state, p) && Solvable(state))) {
        if (stopped_) return Ended(THintResult::Stopped);
        return WrongAt(p);
      }
    }
    return Ended(THintResult::Stopped);  // not reached: all of them together failed above
  }

  THintResult WrongAt(const TPlacement& p) const { return WrongAt(model_.Cell(p.var), p.code); }

  static THintResult WrongAt(TPoint cell, char code) {
    THintResult hint;
    hint.kind = THintResult::WrongLetter;
    hint.cell = cell;
    hint.letter = code;
    hint.message = WrongLetterMessage(code, cell);
    return hint;
  }

  // The first cell in column order that is no blank cell of the puzzle and holds a letter the
  // puzzle does not have there.
  std::optional<TPoint> StrayLetter(const TBoardrec& grid) const {
    const TBoardrec& puzzle = model_.PuzzleBoard();
    for (int c = 0; c < grid.Cols(); ++c)
      for (int r = 0; r < grid.Rows(); ++r) {
        const TPoint p{c, r};
        const char code = grid.at(p);
        if (model_.VarAt(p) < 0 && code != kBlank && code != kBlack && code != puzzle.at(p))
          return p;
      }
    return std::nullopt;
  }

  // A forced letter if there is one (column-major first), else the open cell with the fewest
  // candidates that takes a letter in the solution found; blacks only when nothing else is left.
  THintResult Pick(const TExactState& state) {
    search_.Count(state, 1);
    if (search_.Stopped() || !search_.HasFirst()) return Ended(THintResult::Stopped);
    const TExactState solution = search_.First();
    const auto isLetter = [&](int v) { return solution.value[v] != model_.BlackType(); };
    std::optional<int> fewest;
    for (TCellMask m = state.open; m; m &= m - 1) {
      const int v = std::countr_zero(m);
      if (!isLetter(v)) continue;
      TExactState other = state;
      const bool forced =
          !(model_.Forbid(other, v, TTypeMask{1} << solution.value[v]) && Solvable(other));
      if (stopped_) return Ended(THintResult::Stopped);
      if (forced) return PlacedAt(v, solution);
      if (!fewest || Bits(model_.Domain(state, v)) < Bits(model_.Domain(state, *fewest)))
        fewest = v;
    }
    if (!fewest) fewest = std::countr_zero(state.open);  // only blacks are left to place
    return PlacedAt(*fewest, solution);
  }

  THintResult PlacedAt(int var, const TExactState& solution) const {
    THintResult hint;
    hint.kind = THintResult::Placed;
    hint.cell = model_.Cell(var);
    hint.letter = model_.TypeChar(solution.value[var]);
    return hint;
  }

  static THintResult Ended(THintResult::Kind kind) {
    THintResult hint;
    hint.kind = kind;
    return hint;
  }

  const TExactModel& model_;
  TExactSearch search_;
  bool stopped_ = false;
};

THintResult Hint(const TPuzzle& puzzle, const TBoardrec& grid, TSearchControl& control) {
  THintResult hint;
  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.grid, puzzle.letters);
  if (!analysis.ok) {
    hint.kind = THintResult::Invalid;
    hint.message = analysis.message;
    return hint;
  }
  if (grid.Size() != puzzle.grid.Size()) {
    hint.kind = THintResult::Invalid;
    hint.message = kHintBoardMismatchMessage;
    return hint;
  }
  if (const std::optional<TGivenClash> clash = GivenClash(puzzle.grid, puzzle.rules)) {
    hint.message = GivenClashMessage(puzzle.grid, *clash);  // NoSolution, whatever is placed
    return hint;
  }
  const TExactModel model(puzzle.grid, analysis.UnusedLetters, puzzle.rules);
  if (!model.Placeable()) return hint;  // NoSolution
  return THintFinder(model, control).Find(grid);
}

}  // namespace

THintResult FindHint(const TPuzzle& puzzle, const TBoardrec& grid, TSearchControl& control) {
  THintResult failed;
  failed.kind = THintResult::Failed;
  return GuardJob([&] { return Hint(puzzle, grid, control); }, failed);
}

}  // namespace spandle
