// TForm1's exact-solver commands: Check puzzle (Play and Build mode), Hint, Solve instantly.
// Each runs as a long job like the two searches, and can be stopped by its button.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "U_Spandle3.h"
#include "puzzle/grid_keys.h"
#include "qt_text.h"
#include "solvers/deduction/puzzle_level.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

TPuzzle TForm1::CurrentSearchPuzzle() const {
  // In Build mode the puzzle is what the grid holds, with the letters and rules as set there.
  if (Mode() == TMode::Build) return {GridBoard(), LettersFromQ(Edit1->text()), Rules()};
  return game_.Puzzle();
}

void TForm1::CheckBtnClick() {
  // Both Check buttons run the one check: either stops it.
  if (StopOrRefuse(CheckBtn)) return;
  auto* button = qobject_cast<QPushButton*>(sender());
  if (!button) button = Mode() == TMode::Build ? BuildCheckBtn : CheckBtn;
  const TPuzzle puzzle = CurrentSearchPuzzle();
  // In Play mode the board holds the player's letters too: the verdict says it is not on them.
  const std::string subject = Mode() == TMode::Play ? texts::kCheckSubject : kThisPuzzle;
  showsProgressBoard_ = false;
  auto progress = std::make_shared<TCountProgressBox>();
  countProgress_ = progress;
  // Written by the job before it ends, read once it has: a puzzle with one solution is rated.
  auto level = std::make_shared<int>(0);
  StartJob<TCountResult>(
      button, CheckBtn,
      [puzzle, progress, level](TSearchControl& control) {
        TCountOptions options;
        options.progress = [progress](const TCountProgress& step) { progress->Put(step); };
        // One past the ceiling: enough to tell "more than" from "exactly".
        TCountResult count = CountSolutions(puzzle, kCheckCeiling + 1, control, options);
        if (count.outcome == TSearchOutcome::Solved && count.solutions == 1 && !count.stopped)
          *level = RateOneSolution(puzzle);
        return count;
      },
      [this, subject, level](TCountResult result) {
        if (result.stopped)
          dialogs_->message(texts::kCheckStopped);
        else if (result.outcome == TSearchOutcome::Invalid ||
                 result.outcome == TSearchOutcome::Failed)
          dialogs_->message(result.message);
        else if (*level > 0)
          dialogs_->message(CheckMessage(result, subject) + " " + LevelSentence(*level));
        else
          dialogs_->message(CheckMessage(result, subject));
      });
}

void TForm1::HintLetterNow() {
  if (StopOrRefuse(HintBtn) || Mode() != TMode::Play) return;
  const TPuzzle puzzle = game_.Puzzle();
  const TBoardrec grid = GridBoard();
  showsProgressBoard_ = false;
  StartJob<THintResult>(
      HintBtn, HintBtn,
      [puzzle, grid](TSearchControl& control) { return FindHint(puzzle, grid, control); },
      [this](THintResult hint) {
        switch (hint.kind) {
          case THintResult::Placed:
            // As if the player had typed the letter there.
            StringGrid1->SetCurrent(hint.cell.X, hint.cell.Y);
            AfterLetterPlaced(game_.PlaceHint(hint.cell, hint.letter));
            StringGrid1->repaint();
            break;
          case THintResult::Complete:
            // Nothing left to place: the board gets the usual verification.
            if (VerifyBoard()) ShowSolved();
            break;
          case THintResult::Stopped: dialogs_->message(kSearchStoppedMessage); break;
          case THintResult::NoSolution:
            dialogs_->message(hint.message.empty() ? "This puzzle has no solution." : hint.message);
            break;
          default: dialogs_->message(hint.message); break;
        }
      });
}

void TForm1::InstantBtnClick() {
  if (StopOrRefuse(InstantBtn)) return;
  const bool playing = Mode() == TMode::Play;
  SelectModeItem(TMode::Play);
  if (!PutPuzzleBack(playing, false)) return;
  const TPuzzle puzzle = game_.Puzzle();
  showsProgressBoard_ = false;
  StartJob<TCountResult>(
      InstantBtn, InstantBtn,
      [puzzle](TSearchControl& control) { return CountSolutions(puzzle, 2, control); },
      [this](TCountResult result) {
        const bool failed =
            result.outcome == TSearchOutcome::Invalid || result.outcome == TSearchOutcome::Failed;
        const bool solved = !failed && result.solutions > 0;
        if (solved) {
          BoardToGrid(result.first);
          RecountUnused();
        }
        // Without a solution the puzzle stays as it was put back before the count.
        RecordStep(solved ? TBoardStep::SolveInstantly : TBoardStep::Restart);
        if (failed) {
          dialogs_->message(result.message);
        } else if (!solved) {
          dialogs_->message(result.stopped ? kSearchStoppedMessage : CheckMessage(result));
        } else {
          const bool only = result.complete && result.solutions == 1;
          dialogs_->message(RecursiveSolvedMessage(result.elapsedMs) +
                            (only ? texts::kOnlySolution : texts::kNotOnlySolution));
        }
      });
}

}  // namespace spandle
