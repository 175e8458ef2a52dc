// The permutation search: every ordering of the unused letters written into the blank cells,
// tested with the neighbour rule, until one passes.
#include "combinatorics/combo_set.h"
#include "puzzle/analysis.h"
#include "puzzle/rules.h"
#include "solvers/jobs/elapsed.h"
#include "solvers/jobs/job_guard.h"
#include "solvers/search/searches.h"

namespace spandle {

namespace {

// Orderings between two pauses: the window's grid and caption follow the search this often.
constexpr int kReportInterval = 4095;

// The cells an ordering fills, and the pairs of touching cells its test compares. Pairs are
// listed by the later fill position of their two cells (a given cell counts as filled before
// all), so a pair whose cells an ordering left unchanged keeps its result from the ordering
// before. Each pair appears once: the rule is symmetric, and two given cells are never compared.
struct TFillPlan {
  int count = 0;
  int cell[kMaxCells];
  struct TPair {
    int a, b;  // cell indexes into the board's storage
    int key;   // the later fill position of the two
  } pairs[kMaxCells * 8];
  int pairCount = 0;
  int firstPair[kMaxCells + 1];  // the first pair whose key is at least the position
};

int CellIndex(int column, int row) { return column * kMaxSide + row; }

TFillPlan PlanFill(const TBoardrec& board, const TCellList& empty) {
  TFillPlan plan;
  plan.count = static_cast<int>(empty.size());
  int position[kMaxSide * kMaxSide];
  for (int& p : position) p = -1;
  for (int i = 0; i < plan.count; ++i) {
    plan.cell[i] = CellIndex(empty[i].X, empty[i].Y);
    position[plan.cell[i]] = i;
  }
  for (int i = 0; i < plan.count; ++i) {
    plan.firstPair[i] = plan.pairCount;
    const TPoint p = empty[i];
    for (const TPoint offset : kTouchingOffsets) {
      const int x = p.X + offset.X, y = p.Y + offset.Y;
      if (!board.Contains(x, y) || board[x][y] == kBlack) continue;
      const int n = CellIndex(x, y);
      if (position[n] > i) continue;  // listed from the later cell's side
      plan.pairs[plan.pairCount++] = {plan.cell[i], n, i};
    }
  }
  plan.firstPair[plan.count] = plan.pairCount;
  return plan;
}

// The first pair from `from` on whose letters are equal or next to each other; -1 if none.
int FirstConflict(const TFillPlan& plan, const char* cells, int from) {
  for (int k = from; k < plan.pairCount; ++k)
    if (SameOrNextInCode(cells[plan.pairs[k].a], cells[plan.pairs[k].b])) return k;
  return -1;
}

// Writes each ordering into the board and tests it with the neighbour rule, reusing what the
// ordering before showed about the pairs it did not change.
class TOrderingTest {
 public:
  TOrderingTest(const PuzzleAnalysis& a, bool consecRule, TBoardrec& board)
      : a_(a),
        consecRule_(consecRule),
        board_(board),
        plan_(PlanFill(a.PuzzleBoard, a.EmptyCells)),
        letters_(static_cast<int>(a.UnusedLetters.size())),
        // A space among the letters leaves its cell blank, which the test passes over as a
        // centre but not as a neighbour: such orderings are tested cell by cell, as written.
        blankLetter_(a.UnusedLetters.find(kBlank) != std::string::npos) {}

  // Writes the ordering `selected` (item numbers from entry 1) from fill position `changed` on,
  // the positions before it being as the ordering before left them; true when it passes.
  bool Passes(int changed, const std::int64_t* selected) {
    char* cells = board_[0];
    const char* unused = a_.UnusedLetters.data();
    for (int i = changed; i < letters_; ++i) cells[plan_.cell[i]] = unused[selected[i + 1] - 1];
    if (!consecRule_) return true;
    if (blankLetter_) {
      for (int i = 0; i < letters_; ++i) {
        const TPoint p = a_.EmptyCells[i];
        if (board_[p.X][p.Y] != kBlank && NeighbourConflict(board_, p.X, p.Y)) return false;
      }
      return true;
    }
    if (failKey_ >= 0 && failKey_ < changed) return false;  // the pair that failed is untouched
    // Every pair below the changed position passed before.
    const int k = FirstConflict(plan_, cells, plan_.firstPair[changed]);
    failKey_ = k < 0 ? -1 : plan_.pairs[k].key;
    return k < 0;
  }

 private:
  const PuzzleAnalysis& a_;
  const bool consecRule_;
  TBoardrec& board_;
  const TFillPlan plan_;
  const int letters_;
  const bool blankLetter_;
  int failKey_ = -1;  // the later fill position of the pair that failed the ordering before
};

}  // namespace

const char* PermutationRefusal(size_t unusedLetters, int emptyCount, TRules rules) {
  if (unusedLetters < static_cast<size_t>(emptyCount)) return kMoreSpacesMessage;
  if (rules.DiagRule) return kRecursiveOnlyMessage;
  return nullptr;
}

static TSearchResult Search(const TPuzzle& puzzle, TSearchControl& control) {
  TSearchResult result;
  const PuzzleAnalysis a = RestartedPuzzle(puzzle, result);
  if (!a.ok) return result;
  const int letters = static_cast<int>(a.UnusedLetters.size());
  if (const char* refusal =
          PermutationRefusal(a.UnusedLetters.size(), a.EmptyCount, puzzle.rules)) {
    result.outcome = TSearchOutcome::Refused;
    result.message = refusal;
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
  TBoardrec board = a.PuzzleBoard;
  TOrderingTest test(a, puzzle.rules.ConsecRule, board);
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
    found = test.Passes(combos.Changed - 1, selected);
    if (found) break;
  }

  result.elapsedMs = clock.Milliseconds();
  if (found) {
    result.outcome = TSearchOutcome::Solved;
    result.board = board;
    result.message = PermutationSolvedMessage(result.elapsedMs);
  } else if (result.stopped) {
    // The ordering reached means nothing: the puzzle is shown as it was.
    result.outcome = TSearchOutcome::Stopped;
    result.message = kSearchStoppedMessage;
  } else {
    result.board = board;  // the last ordering written
    result.message = kNoSolutionMessage;
  }
  return result;
}

TSearchResult PermutationSearch(const TPuzzle& puzzle, TSearchControl& control) {
  TSearchResult failed;
  failed.outcome = TSearchOutcome::Failed;
  failed.board = puzzle.grid;
  return GuardJob([&] { return Search(puzzle, control); }, failed);
}

}  // namespace spandle
