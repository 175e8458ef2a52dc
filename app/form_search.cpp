// TForm1's two search buttons, and the running of any long job on the job thread: the one
// stop-or-refuse decision, the locking of the commands that would change the puzzle, the
// progress shown, the end.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "U_Spandle3.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

void TForm1::PermuteBtnClick() {
  if (StopOrRefuse(PermuteBtn)) return;
  // A puzzle whose analysis fails is not searched: its message has been shown.
  if (!PutPuzzleBack(Mode() == TMode::Play, false)) return;
  // A refused puzzle never changes the caption or the mode; the puzzle put back stays.
  if (const char* refusal =
          PermutationRefusal(game_.UnusedLetters().size(), game_.EmptyCount(), Rules())) {
    RecordStep(TBoardStep::Restart);
    dialogs_->message(refusal);
    return;
  }
  SelectModeItem(TMode::Play);
  AnalysePuzzle();
  game_.SetMode(TMode::PermutationSearch);
  const TPuzzle puzzle = game_.Puzzle();
  showsProgressBoard_ = true;
  StartJob<TSearchResult>(
      PermuteBtn, PermuteBtn,
      [puzzle](TSearchControl& control) { return PermutationSearch(puzzle, control); },
      [this](TSearchResult result) {
        BoardToGrid(result.board);
        SelectModeItem(TMode::Play);
        game_.SetMode(TMode::Play);
        // The letters of a board shown at the end are on the board; a stopped search shows
        // the puzzle as it was, whose letters the analysis has listed.
        if (result.outcome != TSearchOutcome::Stopped) RecountUnused();
        RecordStep(result.outcome == TSearchOutcome::Solved ? TBoardStep::SolveInstantly
                                                            : TBoardStep::Restart);
        dialogs_->message(result.message);
      });
}

void TForm1::RecurseBtnClick() {
  if (StopOrRefuse(RecurseBtn)) return;
  const bool playing = Mode() == TMode::Play;
  SelectModeItem(TMode::Play);
  if (!PutPuzzleBack(playing, false)) return;
  game_.SetMode(TMode::RecursiveSearch);
  const TPuzzle puzzle = game_.Puzzle();
  showsProgressBoard_ = false;
  StartJob<TSearchResult>(
      RecurseBtn, RecurseBtn,
      [puzzle](TSearchControl& control) { return RecursiveSearch(puzzle, control); },
      [this](TSearchResult result) {
        game_.SetMode(TMode::Play);
        BoardToGrid(result.board);
        if (result.outcome == TSearchOutcome::Solved) {
          game_.UseAllLetters();
          ShowLetterLabels();
        }
        RecordStep(result.outcome == TSearchOutcome::Solved ? TBoardStep::SolveInstantly
                                                            : TBoardStep::Restart);
        dialogs_->message(result.message);
      });
}

bool TForm1::StopOrRefuse(const QPushButton* owner) {
  return runner_.Click(owner) != TJobClick::Start;
}

void TForm1::BeginJob(QPushButton* stopButton) {
  stopButton_ = stopButton;
  stopButton->setProperty("idleCaption", stopButton->text());
  stopButton->setText(stopButton == RecurseBtn   ? texts::kRecurseStop
                      : stopButton == PermuteBtn ? texts::kPermuteStop
                                                 : texts::kStopCaption);
  // A command started by its key from a control that the job locks (Ctrl+Shift+N in the grid)
  // would leave the keyboard on whatever control comes next: it waits on the Stop button
  // instead, and goes back when the job ends.
  focusBeforeJob_ = focusWidget();
  LockForSearch(true);
  if (focusBeforeJob_ && !focusBeforeJob_->isEnabled()) stopButton->setFocus(Qt::OtherFocusReason);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  StepsLbl->clear();
  searchTimer_->start();
}

void TForm1::LockForSearch(bool locked) {
  QWidget* commands[] = {ModeGrp,       ColGrp,      RowGrp,       RestartBtn,       BuldDoneBtn,
                         SaveBtn,       ListBox1,    PermuteBtn,   RecurseBtn,       CheckBtn,
                         BuildCheckBtn, HintBtn,     InstantBtn,   AdvancedCheckBox, ConsecCheckBox,
                         Edit1,         StringGrid1, NewPuzzleBtn, CopyCodeBtn,      EnterCodeBtn,
                         UndoBtn,       RedoBtn,     MarkBtn,      FillMarksBtn,     EditPuzzleBtn,
                         PrintBtn,      ExportBtn};
  for (QWidget* command : commands)
    if (command != stopButton_) command->setEnabled(!locked);
  // The case text stays readable, but takes no typing while a job runs.
  CaseTextMemo->setReadOnly(locked);
  if (!locked) HintBtn->setEnabled(Mode() != TMode::Build);
  UpdateHistoryButtons();
}

void TForm1::SearchTick() {
  TBoardrec board;
  std::int64_t total = 0;
  if (runner_.TakeReport(board, total)) {
    if (showsProgressBoard_) {
      BoardToGrid(board);
      if (total > 0) stopButton_->setText(QString("Stop ") + QString::number(total));
    }
    if (!countProgressShown_) StepsLbl->setText(QString("Steps so far: %1").arg(total));
  }
  TCountProgress progress;
  if (countProgress_ && countProgress_->Take(progress) &&
      progress.elapsedMs >= kCountProgressAfterMs) {
    countProgressShown_ = true;
    StepsLbl->setText(QString::fromStdString("Counting: " + CountProgressText(progress)));
  }
}

bool TForm1::EndJob(std::int64_t steps, const std::string& failure) {
  searchTimer_->stop();
  countProgress_.reset();
  countProgressShown_ = false;
  if (closing_ || !stopButton_) return false;
  QPushButton* button = stopButton_;
  stopButton_ = nullptr;
  button->setText(button->property("idleCaption").toString());
  if (steps >= 0)
    StepsLbl->setText(QString("Steps: %1").arg(steps));
  else
    StepsLbl->clear();
  LockForSearch(false);
  // Unless the user has moved it meanwhile, the keyboard goes back where it was.
  if (focusBeforeJob_ && focusWidget() == button && focusBeforeJob_->isEnabled() &&
      focusBeforeJob_->isVisible())
    focusBeforeJob_->setFocus(Qt::OtherFocusReason);
  focusBeforeJob_ = nullptr;
  QGuiApplication::restoreOverrideCursor();
  if (failure.empty()) return true;
  // A search that failed leaves the puzzle as it started, and Play mode.
  if (Mode() == TMode::PermutationSearch || Mode() == TMode::RecursiveSearch) {
    BoardToGrid(game_.PuzzleBoard());
    game_.SetMode(TMode::Play);
  }
  dialogs_->message(failure);
  return false;
}

}  // namespace spandle
