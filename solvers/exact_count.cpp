// CountSolutions: the puzzle's letters to place, its model, and the count: the depth-first
// search for small counts and first solutions, the profile programme for large counts.
#include <chrono>

#include "puzzle/analysis.h"
#include "solvers/budget_control.h"
#include "solvers/exact_model.h"
#include "solvers/exact_profile.h"
#include "solvers/exact_search.h"
#include "solvers/exact_solver.h"
#include "solvers/job_guard.h"

namespace spandle {
namespace {

// Limits up to this are left to the search alone: it reaches them at once (Solve instantly
// asks for 2).
constexpr TSolutionCount kSearchOnlyLimit = 1000;
// The search's nodes before the count turns to the profile programme. Puzzles with up to a
// few hundred thousand solutions are usually counted within it (some milliseconds).
constexpr std::int64_t kProbeNodes = 1 << 14;
// The first turn of a small count under ConsecRule alone.
constexpr std::int64_t kFirstTurnNodes = 1 << 13;

}  // namespace

static TCountResult Count(const TSearchPuzzle& puzzle, TSolutionCount limit,
                          TSearchControl& control) {
  const auto start = std::chrono::steady_clock::now();
  TCountResult result;
  result.first = puzzle.PuzzleBoard;
  const auto finish = [&] {
    result.elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    return result;
  };

  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.PuzzleBoard, puzzle.FillLetters);
  if (!analysis.ok) {
    result.outcome = TSearchOutcome::Invalid;
    result.message = analysis.message;
    return finish();
  }
  const TExactModel model(puzzle.PuzzleBoard, analysis.UnusedLetters, puzzle.rules);
  if (!model.Placeable()) {
    result.complete = true;  // more letters than blank cells: nothing to count
    return finish();
  }
  TBudgetControl budget(control);
  TExactSearch search(model, budget);
  const auto fromSearch = [&](TSolutionCount found) {
    result.solutions = (limit && found > limit) ? limit : found;
    result.complete = search.Complete() && (!limit || found < limit);
    result.stopped = search.Stopped();
    result.nodes = search.Nodes();
    if (search.HasFirst()) result.first = model.Board(search.First());
    result.outcome = result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    return finish();
  };

  const bool large = limit == 0 || limit > kSearchOnlyLimit;
  if (!large && model.DiagRule()) return fromSearch(search.Count(model.Root(), limit));
  if (!large) {
    // Under ConsecRule alone neither branching rule is fast on every puzzle: the two take
    // turns with doubling budgets. Sub-boards counted in full stay tabled between the turns.
    for (std::int64_t spend = kFirstTurnNodes;; spend *= 2) {
      budget.SetBudget(search.Nodes() + spend);
      const TSolutionCount found = search.Count(model.Root(), limit);
      if (!search.Stopped() || budget.OuterStopped()) return fromSearch(found);
      search.SetLetterFirst(!search.LetterFirst());
    }
  }

  budget.SetBudget(kProbeNodes);
  const TSolutionCount probed = search.Count(model.Root(), limit);
  if (!search.Stopped() || budget.OuterStopped()) return fromSearch(probed);
  budget.Unlimited();

  if (ProfileApplies(analysis.UnusedLetters, puzzle.rules)) {
    // A capped count gives up sooner: the search may still reach the cap by itself.
    const TProfileResult profile =
        ProfileCount(puzzle.PuzzleBoard, analysis.UnusedLetters, puzzle.rules, budget,
                     search.Nodes(), limit ? kProfileMaxStates / 4 : kProfileMaxStates);
    if (profile.outcome == TProfileResult::Stopped) {
      // What the search had found stands as the lower bound.
      fromSearch(probed);
      result.nodes += profile.states;
      result.stopped = true;
      result.complete = false;
      return finish();
    }
    if (profile.outcome == TProfileResult::Counted) {
      TExactState first;
      bool hasFirst = search.HasFirst();
      if (hasFirst) first = search.First();
      // A fresh search, without the counts the probe tabled, reaches a board at once.
      TExactSearch finder(model, budget);
      if (profile.count > 0 && !hasFirst) {
        finder.Count(model.Root(), 1);
        hasFirst = finder.HasFirst();
        if (hasFirst) first = finder.First();
      }
      if (profile.count > 0 && !hasFirst) {  // stopped meanwhile
        fromSearch(probed);
        result.nodes += profile.states + finder.Nodes();
        result.stopped = true;
        result.complete = false;
        return finish();
      }
      result.solutions = (limit && profile.count > limit) ? limit : profile.count;
      result.complete = !limit || profile.count < limit;
      result.stopped = false;
      result.nodes = search.Nodes() + profile.states + finder.Nodes();
      if (hasFirst) result.first = model.Board(first);
      result.outcome =
          result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
      return finish();
    }
  }
  return fromSearch(search.Count(model.Root(), limit));
}

TCountResult CountSolutions(const TSearchPuzzle& puzzle, TSolutionCount limit,
                            TSearchControl& control) {
  TCountResult failed;
  failed.outcome = TSearchOutcome::Failed;
  failed.first = puzzle.PuzzleBoard;
  return GuardJob([&] { return Count(puzzle, limit, control); }, failed);
}

}  // namespace spandle
