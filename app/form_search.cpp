// TForm1's two search buttons, and the running of any search on the worker thread: the
// locking of the commands that would change the puzzle, the progress shown, the end.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

void TForm1::PermuteBtnClick() {
  if (stopButton_ == PermuteBtn) {
    runner_.RequestStop();
    return;
  }
  if (SearchRunning()) return;
  // A puzzle whose analysis fails is not searched: its message has been shown.
  if (!RestartBtnClick()) return;
  // A refused puzzle never changes the caption or the mode.
  if (const char* refusal = PermutationRefusal(UnusedLetters_.size(), EmptyCount_, Rules())) {
    dialogs_->message(refusal);
    return;
  }
  ModeGrp->SetItemIndex(0);
  AnalysePuzzle();
  Mode_ = 2;
  const TSearchPuzzle puzzle{PuzzleBoard_, FillLetters_, Rules()};
  showsProgressBoard_ = true;
  StartSearch(
      PermuteBtn,
      [this, puzzle](TSearchControl& control) { searchResult_ = PermutationSearch(puzzle, control); },
      [this] {
        BoardToGrid(searchResult_.board);
        ModeGrp->SetItemIndex(0);
        Mode_ = 0;
        // The letters of a board shown at the end are on the board; a stopped search shows
        // the puzzle as it was, whose letters the analysis has listed.
        if (searchResult_.outcome != TSearchOutcome::Stopped) RecountUnused();
        dialogs_->message(searchResult_.message);
      });
}

void TForm1::RecurseBtnClick() {
  if (stopButton_ == RecurseBtn) {
    runner_.RequestStop();
    return;
  }
  if (SearchRunning()) return;
  ModeGrp->SetItemIndex(0);
  if (!RestartBtnClick()) return;
  Mode_ = 3;
  const TSearchPuzzle puzzle{PuzzleBoard_, FillLetters_, Rules()};
  showsProgressBoard_ = false;
  StartSearch(
      RecurseBtn,
      [this, puzzle](TSearchControl& control) { searchResult_ = RecursiveSearch(puzzle, control); },
      [this] {
        Mode_ = 0;
        BoardToGrid(searchResult_.board);
        if (searchResult_.outcome == TSearchOutcome::Solved) {
          WorkBoard_ = searchResult_.board;
          UnusedLetters_.clear();
          ShowLetterLabels();
        }
        dialogs_->message(searchResult_.message);
      });
}

void TForm1::StartSearch(QPushButton* stopButton, std::function<void(TSearchControl&)> work,
                         std::function<void()> finished) {
  stopButton_ = stopButton;
  searchFinished_ = std::move(finished);
  stopButton->setProperty("idleCaption", stopButton->text());
  stopButton->setText(stopButton == RecurseBtn ? texts::kRecurseStop
                      : stopButton == PermuteBtn ? texts::kPermuteStop
                                                 : texts::kStopCaption);
  LockForSearch(true);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  StepsLbl->clear();
  runner_.Start(std::move(work));
  searchTimer_->start();
}

void TForm1::LockForSearch(bool locked) {
  QWidget* commands[] = {ModeGrp, ColGrp, RowGrp, RestartBtn, BuldDoneBtn, SaveBtn, ListBox1,
                         PermuteBtn, RecurseBtn, CheckBtn, BuildCheckBtn, HintBtn, InstantBtn,
                         AdvancedCheckBox, ConsecCheckBox, Edit1, StringGrid1};
  for (QWidget* command : commands)
    if (command != stopButton_) command->setEnabled(!locked);
  if (!locked) HintBtn->setEnabled(BuildPanel->isHidden());
}

void TForm1::SearchTick() {
  TBoardrec board;
  std::int64_t total = 0;
  if (runner_.TakeReport(board, total)) {
    if (showsProgressBoard_) {
      BoardToGrid(board);
      if (total > 0) stopButton_->setText(QString("Stop ") + QString::number(total));
    }
    StepsLbl->setText(QString("Steps so far: %1").arg(total));
  }
  if (runner_.Finished()) EndSearch();
}

void TForm1::EndSearch() {
  searchTimer_->stop();
  runner_.Join();
  if (closing_ || !stopButton_) return;
  QPushButton* button = stopButton_;
  stopButton_ = nullptr;
  button->setText(button->property("idleCaption").toString());
  StepsLbl->setText(QString("Steps: %1").arg(searchResult_.steps));
  LockForSearch(false);
  QGuiApplication::restoreOverrideCursor();
  if (searchFinished_) {
    auto finished = std::move(searchFinished_);
    searchFinished_ = nullptr;
    finished();
  }
}

}  // namespace spandle
