// Solving by deduction: the easiest deduction left is always made first, so the hardest one
// the solve needed is the puzzle's level.
#include "solvers/deduction/deduction_solver.h"

#include "puzzle/analysis.h"
#include "puzzle/rules.h"
#include "solvers/deduction/deduction_board.h"

namespace spandle {

int TechniqueLevel(TTechnique technique) {
  switch (technique) {
    case TTechnique::NakedSingle:
    case TTechnique::HiddenSingle: return 1;
    case TTechnique::LetterShutOut:
    case TTechnique::CellShutOut:
    case TTechnique::Pair:
    case TTechnique::Crowding: return 2;
    case TTechnique::Trial: return 3;
  }
  // Reached only by a value outside the enumerators, which is then rated as the hardest level.
  return 3;
}

const char* TechniqueName(TTechnique technique) {
  switch (technique) {
    case TTechnique::NakedSingle: return "one letter left";
    case TTechnique::HiddenSingle: return "one place left";
    case TTechnique::LetterShutOut: return "letter shut-out";
    case TTechnique::CellShutOut: return "cell shut-out";
    case TTechnique::Pair: return "pair";
    case TTechnique::Crowding: return "crowding";
    case TTechnique::Trial: return "trial";
  }
  return "trial";
}

// "none" also covers level 0, the level of a result for which no deduction was needed.
const char* LevelName(int level) {
  switch (level) {
    case 1: return "singles";
    case 2: return "pairs and blocks";
    case 3: return "trial and error";
  }
  return "none";
}

// After each call that makes progress the search starts again at the top of kDeductionKinds, so a
// harder technique runs only when the easier ones yield nothing on the current board.
TDeductionResult SolveByDeduction(const TPuzzle& puzzle, int maxLevel) {
  TDeductionResult result;
  // The early returns below thus still hand back the puzzle as given.
  result.board = puzzle.grid;
  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.grid, puzzle.letters);
  if (!analysis.ok) {
    result.kind = TDeductionResult::Invalid;
    result.message = analysis.message;
    return result;
  }
  // Declared before the board, which refers to it until the function returns.
  const TExactModel model(puzzle.grid, analysis.UnusedLetters, puzzle.rules);
  // Two givens that break the rules contradict the puzzle before anything is placed.
  if (!model.Placeable() || GivenClash(puzzle.grid, puzzle.rules)) {
    result.kind = TDeductionResult::Contradiction;
    return result;
  }
  TDeductionBoard board(model);
  while (!board.Done() && !board.Contradicted()) {
    bool made = false;
    for (const TDeductionKind& step : kDeductionKinds) {
      const int level = TechniqueLevel(step.technique);
      if (level > maxLevel) break;
      const int count = (board.*step.make)();
      // A call may find a contradiction without counting a deduction; it still falls through, so
      // its level is recorded as the one that was needed.
      if (count == 0 && !board.Contradicted()) continue;
      result.uses[static_cast<int>(step.technique)] += count;
      // The level only rises: a solve that uses singles, then a pair, then singles again ends at
      // 2.
      if (level > result.level) result.level = level;
      made = true;
      break;
    }
    // No technique up to `maxLevel` helps, so another round would change nothing.
    if (!made) break;
  }
  // The partly filled board is returned when stuck or contradicted too. Contradicted is asked
  // before Done, so it wins if both hold.
  result.board = board.Board();
  if (board.Contradicted())
    result.kind = TDeductionResult::Contradiction;
  else if (board.Done())
    result.kind = TDeductionResult::Solved;
  else
    result.kind = TDeductionResult::Stuck;
  return result;
}

}  // namespace spandle
