// The permutation search: every ordering of the unused letters written into the blank cells,
// tested with the neighbour rule, until one passes.
#include "combinatorics/combo_set.h"
#include "puzzle/analysis.h"
#include "solvers/elapsed.h"
#include "solvers/searches.h"

namespace spandle {

namespace {

// Orderings between two pauses: the window's grid and caption follow the search this often.
constexpr int kReportInterval = 4095;

// The cells an ordering fills, with the touching cells each one is tested against (blacked-out
// cells never conflict, so they are left out once instead of at every test).
struct TFillPlan {
  int count = 0;
  int cell[kMaxCells];
  int neighbours[kMaxCells][8];
  int neighbourCount[kMaxCells];
};

int CellIndex(int column, int row) { return column * kMaxSide + row; }

TFillPlan PlanFill(const TBoardrec& board, const TCellList& empty) {
  TFillPlan plan;
  plan.count = static_cast<int>(empty.size());
  for (int i = 0; i < plan.count; ++i) {
    const TPoint p = empty[i];
    plan.cell[i] = CellIndex(p.X, p.Y);
    int n = 0;
    // The order of NeighbourConflict: column offset outer, row offset inner.
    for (int dc = -1; dc <= 1; ++dc)
      for (int dr = -1; dr <= 1; ++dr) {
        if ((dc == 0 && dr == 0) || !board.Contains(p.X + dc, p.Y + dr)) continue;
        if (board[p.X + dc][p.Y + dr] == kBlack) continue;
        plan.neighbours[i][n++] = CellIndex(p.X + dc, p.Y + dr);
      }
    plan.neighbourCount[i] = n;
  }
  return plan;
}

// The neighbour test of the filled cells: a filled cell conflicts with a touching cell holding
// the same letter or the next one up or down. A blank cell (no letter) is passed over.
bool OrderingPasses(const TFillPlan& plan, const char* cells) {
  for (int i = 0; i < plan.count; ++i) {
    const int c = static_cast<unsigned char>(cells[plan.cell[i]]);
    if (c == static_cast<unsigned char>(kBlank)) continue;
    for (int j = 0; j < plan.neighbourCount[i]; ++j) {
      const int d = static_cast<unsigned char>(cells[plan.neighbours[i][j]]) - c;
      if (d >= -1 && d <= 1) return false;
    }
  }
  return true;
}

}  // namespace

TSearchResult PermutationSearch(const TSearchPuzzle& puzzle, TSearchControl& control) {
  TSearchResult result;
  result.board = puzzle.PuzzleBoard;
  const PuzzleAnalysis a = AnalysePuzzle(puzzle.PuzzleBoard, puzzle.FillLetters);
  if (!a.ok) {
    result.outcome = TSearchOutcome::Invalid;
    result.message = a.message;
    return result;
  }
  const int letters = static_cast<int>(a.UnusedLetters.size());
  if (letters < a.EmptyCount) {
    result.outcome = TSearchOutcome::Refused;
    result.message = kMoreSpacesMessage;
    return result;
  }
  if (puzzle.rules.DiagRule) {
    result.outcome = TSearchOutcome::Refused;
    result.message = kRecursiveOnlyMessage;
    return result;
  }
  TStopwatch clock;
  // Letters beyond the blank cells could never all be placed: no ordering can be a solution.
  if (letters > a.EmptyCount) {
    result.message = kNoSolutionMessage;
    result.elapsedMs = clock.Milliseconds();
    return result;
  }

  TComboSet& combos = SharedComboSet;
  combos.Setup(static_cast<std::uint16_t>(a.OpenCount), static_cast<std::uint16_t>(letters),
               kPermutationsUp);
  const TFillPlan plan = PlanFill(a.PuzzleBoard, a.EmptyCells);
  TBoardrec board = a.PuzzleBoard;
  char* cells = board[0];
  const char* unused = a.UnusedLetters.data();
  const std::int64_t* selected = combos.Selected;

  int counter = 0;
  std::int64_t total = 0;
  bool found = false;
  while (combos.Next()) {
    ++result.steps;
    if (++counter == kReportInterval) {
      total += kReportInterval;
      control.Report(board, total);
      counter = 0;
      if (control.StopRequested()) {
        result.stopped = true;
        found = false;
        break;
      }
    }
    for (int i = 0; i < letters; ++i) cells[plan.cell[i]] = unused[selected[i + 1] - 1];
    found = !puzzle.rules.ConsecRule || OrderingPasses(plan, cells);
    if (found) break;
  }

  result.board = board;
  result.elapsedMs = clock.Milliseconds();
  if (found) {
    result.outcome = TSearchOutcome::Solved;
    result.message = PermutationSolvedMessage(result.elapsedMs);
  } else {
    result.message = kNoSolutionMessage;
  }
  return result;
}

}  // namespace spandle
