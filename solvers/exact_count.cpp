// CountSolutions: the puzzle's letters to place, its model, and one counting search over it.
#include <chrono>

#include "puzzle/analysis.h"
#include "solvers/exact_model.h"
#include "solvers/exact_search.h"
#include "solvers/exact_solver.h"

namespace spandle {

TCountResult CountSolutions(const TSearchPuzzle& puzzle, TSolutionCount limit,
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
  TExactSearch search(model, control);
  const TSolutionCount found = search.Count(model.Root(), limit);
  result.solutions = (limit && found > limit) ? limit : found;
  result.complete = search.Complete() && (!limit || found < limit);
  result.stopped = search.Stopped();
  result.nodes = search.Nodes();
  if (search.HasFirst()) result.first = model.Board(search.First());
  result.outcome = result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
  return finish();
}

}  // namespace spandle
