// TForm1's mode handlers: Play and Build, the grid size, Build complete, Restart, the rule
// boxes, the hint of a loaded puzzle and the link line.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "U_Spandle3.h"
#include "install_paths.h"
#include "qt_text.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

void TForm1::SelectModeItem(TMode mode) { ModeGrp->SetItemIndex(static_cast<int>(mode)); }

TMode TForm1::SelectedModeItem() const { return static_cast<TMode>(ModeGrp->ItemIndex()); }

void TForm1::ModeGrpClick() {
  const TMode modeBefore = Mode();
  const TMode selected = SelectedModeItem();
  if (selected != Mode()) {
    if (selected == TMode::Build) {
      if (LeaveBuiltPuzzle() && dialogs_->confirm(texts::kBuildQuestion)) {
        game_.SetBuiltUnsaved(false);
        ClearGrid();
        game_.SetMode(TMode::Build);
        game_.ForgetGivenCells();
        ShowBuildPanel();
        sizeGrpClick();
      } else {
        SelectModeItem(TMode::Play);
      }
    } else if (Mode() == TMode::Build) {
      AnalysePuzzle();
    }
  }
  if (SelectedModeItem() == TMode::Play) {
    game_.SetMode(TMode::Play);
    PlayMemo->raise();
    BuildPanel->hide();
    AnalysePuzzle();
  }
  HintBtn->setEnabled(Mode() != TMode::Build);
  // Entering Build mode leaves nothing to undo; leaving it begins the built puzzle's history.
  if (Mode() != modeBefore) StartHistory();
  UpdateHistoryButtons();
  ClockTick();
}

void TForm1::ShowBuildPanel() {
  LetterLbl->hide();
  AvailLbl->hide();
  AdvancedLbl->hide();
  ExtraBlacksLbl->hide();
  BuildPanel->show();
  BuildPanel->raise();
}

void TForm1::sizeGrpClick() {
  GridSize_ = {ColGrp->ItemIndex() + 3, RowGrp->ItemIndex() + 3};
  SetGridSize(GridSize_);
  // The given cells recorded so far were blanked with the grid.
  if (Mode() == TMode::Build) game_.ForgetGivenCells();
}

void TForm1::BuildDoneBtnClick() {
  game_.SetMode(TMode::Play);
  SelectModeItem(TMode::Play);
  game_.TakeBoardAsPuzzle();
  game_.SetBuiltUnsaved(true);
  // The built puzzle becomes the current one all the same; givens that already break the
  // rules are named, since no solution can mend them.
  if (AnalysePuzzle()) {
    if (const auto clash = GivenClash(game_.PuzzleBoard(), game_.Rules()))
      dialogs_->message(GivenClashMessage(game_.PuzzleBoard(), *clash));
    else
      RateBuiltPuzzle();
  }
  StartHistory();
}

bool TForm1::RestartBtnClick() {
  // After a size change in Build mode the grid no longer has the puzzle's size: the puzzle
  // comes back at its own size.
  const TBoardrec puzzle = game_.PuzzleBoard();
  if (puzzle.Size() != GridSize_ && puzzle.Cols() > 0) {
    GridSize_ = puzzle.Size();
    SetGridSize(GridSize_);
  }
  // The puzzle comes back as it was loaded, without the player's marks.
  game_.SetBoard(puzzle);
  game_.ClearMarks();
  RefreshGrid();
  game_.SetMode(TMode::Play);
  return AnalysePuzzle();
}

bool TForm1::PutPuzzleBack(bool playing, bool asStep) {
  const bool analysed = RestartBtnClick();
  if (!playing)
    StartHistory();
  else if (asStep || !analysed)
    RecordStep(TBoardStep::Restart);
  return analysed;
}

void TForm1::RestartBtnPressed() { PutPuzzleBack(Mode() == TMode::Play, true); }

void TForm1::AdvancedCheckBoxClick() { game_.SetDiagRule(AdvancedCheckBox->isChecked()); }

void TForm1::ConsecCheckBoxClick() { game_.SetConsecRule(ConsecCheckBox->isChecked()); }

void TForm1::CaseTextMemoClick() { dialogs_->message(game_.HintText()); }

void TForm1::StaticText1Click() {
  std::string url = SPANDLE_HELP_URL;
  if (url.empty()) {
    const QString page = FindHelpPage(programDir_);
    url = TextFromQ(QUrl::fromLocalFile(page).toString());
  }
  // Without a browser, the user is told where the page is.
  if (!dialogs_->openUrl(url)) {
    const QUrl address(ToQ(url));
    const QString where = address.isLocalFile() ? QDir::toNativeSeparators(address.toLocalFile())
                                                : address.toString();
    dialogs_->message(texts::kHelpNotOpened + TextFromQ(where));
  }
}

}  // namespace spandle
