// The recursive search: letters placed one at a time into the first blank cell that accepts
// them, with backtracking; surplus blank cells are blacked out choice by choice first.
#include "combinatorics/combo_set.h"
#include "puzzle/analysis.h"
#include "solvers/jobs/elapsed.h"
#include "solvers/jobs/job_guard.h"
#include "solvers/search/searches.h"

namespace spandle {

namespace {

class TRecursion {
 public:
  TRecursion(const PuzzleAnalysis& a, TRules rules, TSearchControl& control)
      : a_(a), rules_(rules), control_(control) {}

  // Places letters k onwards (k counted from 1) on `board`; true when all are placed, the
  // solution then stays on the board.
  bool TryPlace(TBoardrec& board, size_t k) {
    ++calls_;
    control_.Report(board, calls_);
    if (control_.StopRequested()) {
      stopped_ = true;
      return false;
    }
    if (k > a_.UnusedLetters.size()) return true;
    const char letter = a_.UnusedLetters[k - 1];
    const TLetterSet letterSet = LetterSetOf(letter);
    for (const TPoint cell : a_.EmptyCells) {
      char& slot = board.at(cell);
      if (slot != kBlank) continue;
      slot = letter;
      // A full stop among the letters blacks out its cell and is never tested.
      bool ok = true;
      if (letter != kBlack) {
        if (rules_.DiagRule)
          ok = !RowColConflict(board, cell.X, cell.Y) && !DiagonalConflict(cell, board, letterSet);
        if (ok && rules_.ConsecRule)
          ok = !NeighbourConflict(board, cell.X, cell.Y, TouchingBlanks::Skip);
      }
      if (ok && TryPlace(board, k + 1)) return true;
      slot = kBlank;
      // A stop unwinds every level at once rather than trying the remaining cells.
      if (stopped_) return false;
    }
    return false;
  }

  std::int64_t calls() const { return calls_; }
  bool stopped() const { return stopped_; }

 private:
  const PuzzleAnalysis& a_;
  const TRules rules_;
  TSearchControl& control_;
  std::int64_t calls_ = 0;
  bool stopped_ = false;
};

TSearchResult Search(const TPuzzle& puzzle, TSearchControl& control) {
  TSearchResult result;
  const PuzzleAnalysis a = RestartedPuzzle(puzzle, result);
  if (!a.ok) return result;
  TStopwatch clock;
  const int letters = static_cast<int>(a.UnusedLetters.size());
  TRecursion recursion(a, puzzle.rules, control);
  TBoardrec work = a.PuzzleBoard;
  bool found = false;
  if (letters < a.EmptyCount) {
    // Every ordered choice of cells to black out, each followed by a whole search.
    const int k = a.EmptyCount - letters;
    TComboSet& combos = SharedComboSet;
    combos.Setup(static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(a.EmptyCount),
                 kPermutationsUp);
    while (!found && combos.Next()) {
      control.Report(work, recursion.calls());
      if (control.StopRequested()) {
        result.stopped = true;
        break;
      }
      for (int i = 1; i <= k; ++i) work.at(a.EmptyCells[combos.Selected[i] - 1]) = kBlack;
      found = recursion.TryPlace(work, 1);
      if (!found) work = a.PuzzleBoard;
    }
  } else if (letters == a.EmptyCount) {
    found = recursion.TryPlace(work, 1);
  }
  // With more letters than blank cells the last letters could never be placed: no search.

  result.steps = recursion.calls();
  result.stopped = result.stopped || recursion.stopped();
  result.elapsedMs = clock.Milliseconds();
  if (found) {
    result.outcome = TSearchOutcome::Solved;
    result.board = work;
    result.message = RecursiveSolvedMessage(result.elapsedMs);
  } else if (result.stopped) {
    result.outcome = TSearchOutcome::Stopped;
    result.message = kSearchStoppedMessage;
  } else {
    result.message = kNoSolutionMessage;
  }
  return result;
}

}  // namespace

TSearchResult RecursiveSearch(const TPuzzle& puzzle, TSearchControl& control) {
  TSearchResult failed;
  failed.outcome = TSearchOutcome::Failed;
  failed.board = puzzle.grid;
  return GuardJob([&] { return Search(puzzle, control); }, failed);
}

}  // namespace spandle
