// TForm1's exact-solver commands: Check puzzle (Play and Build mode), Hint, Solve instantly.
// Each runs on the search thread like the two searches, and can be stopped by its button.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "U_Spandle3.h"
#include "puzzle/grid_keys.h"
#include "qt_text.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

namespace {
// Beyond this many solutions the check says "more than 1,000,000".
constexpr TSolutionCount kCheckLimit = 1'000'001;
}  // namespace

TSearchPuzzle TForm1::CurrentSearchPuzzle() const {
  // In Build mode the puzzle is what the grid holds, with the letters and rules as set there.
  if (Mode_ == 1)
    return {GridBoard(), LettersFromQ(Edit1->text()),
            {ConsecCheckBox->isChecked(), AdvancedCheckBox->isChecked()}};
  return {PuzzleBoard_, FillLetters_, Rules()};
}

void TForm1::CheckBtnClick() {
  if (stopButton_ == CheckBtn || stopButton_ == BuildCheckBtn) {
    runner_.RequestStop();
    return;
  }
  if (SearchRunning()) return;
  auto* button = qobject_cast<QPushButton*>(sender());
  if (!button) button = Mode_ == 1 ? BuildCheckBtn : CheckBtn;
  const TSearchPuzzle puzzle = CurrentSearchPuzzle();
  showsProgressBoard_ = false;
  StartSearch(
      button,
      [this, puzzle](TSearchControl& control) {
        countResult_ = CountSolutions(puzzle, kCheckLimit, control);
        searchResult_.steps = countResult_.nodes;
      },
      [this] {
        if (countResult_.stopped) dialogs_->message(texts::kCheckStopped);
        else if (countResult_.outcome == TSearchOutcome::Invalid) dialogs_->message(countResult_.message);
        else dialogs_->message(CheckMessage(countResult_));
      });
}

void TForm1::HintBtnClick() {
  if (stopButton_ == HintBtn) {
    runner_.RequestStop();
    return;
  }
  if (SearchRunning() || Mode_ != 0) return;
  const TSearchPuzzle puzzle{PuzzleBoard_, FillLetters_, Rules()};
  const TBoardrec grid = GridBoard();
  showsProgressBoard_ = false;
  StartSearch(
      HintBtn,
      [this, puzzle, grid](TSearchControl& control) {
        hintResult_ = FindHint(puzzle, grid, control);
        searchResult_.steps = 0;
      },
      [this] {
        switch (hintResult_.kind) {
          case THintResult::Placed:
            // As if the player had typed the letter there.
            StringGrid1->SetCurrent(hintResult_.cell.X, hintResult_.cell.Y);
            StringGrid1->SetCell(hintResult_.cell.X, hintResult_.cell.Y,
                                 std::string(1, hintResult_.letter));
            StringGrid1->repaint();
            AfterLetterPlaced();
            break;
          case THintResult::Complete:
            // Nothing left to place: the board gets the usual verification.
            if (VerifyBoard()) dialogs_->message(kSolvedMessage);
            break;
          case THintResult::Stopped:
            dialogs_->message(kSearchStoppedMessage);
            break;
          case THintResult::NoSolution:
            dialogs_->message(hintResult_.message.empty() ? "This puzzle has no solution."
                                                          : hintResult_.message);
            break;
          default:
            dialogs_->message(hintResult_.message);
            break;
        }
      });
}

void TForm1::InstantBtnClick() {
  if (stopButton_ == InstantBtn) {
    runner_.RequestStop();
    return;
  }
  if (SearchRunning()) return;
  ModeGrp->SetItemIndex(0);
  if (!RestartBtnClick()) return;
  const TSearchPuzzle puzzle{PuzzleBoard_, FillLetters_, Rules()};
  showsProgressBoard_ = false;
  StartSearch(
      InstantBtn,
      [this, puzzle](TSearchControl& control) {
        countResult_ = CountSolutions(puzzle, 2, control);
        searchResult_.steps = countResult_.nodes;
      },
      [this] {
        const TCountResult& result = countResult_;
        if (result.outcome == TSearchOutcome::Invalid) {
          dialogs_->message(result.message);
        } else if (result.solutions == 0) {
          dialogs_->message(result.stopped ? kSearchStoppedMessage : CheckMessage(result));
        } else {
          BoardToGrid(result.first);
          RecountUnused();
          const bool only = result.complete && result.solutions == 1;
          dialogs_->message(RecursiveSolvedMessage(result.elapsedMs) +
                            (only ? texts::kOnlySolution : texts::kNotOnlySolution));
        }
      });
}

}  // namespace spandle
