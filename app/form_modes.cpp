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
  const TMode modeBefore = Mode_;
  const TMode selected = SelectedModeItem();
  if (selected != Mode_) {
    if (selected == TMode::Build) {
      if (dialogs_->confirm(texts::kBuildQuestion)) {
        ClearGrid();
        Mode_ = TMode::Build;
        PrefillCount_ = 0;
        PrefillCells_.clear();
        LetterLbl->hide();
        AvailLbl->hide();
        AdvancedLbl->hide();
        ExtraBlacksLbl->hide();
        BuildPanel->show();
        sizeGrpClick();
      } else {
        SelectModeItem(TMode::Play);
      }
    } else if (Mode_ == TMode::Build) {
      AnalysePuzzle();
    }
  }
  if (SelectedModeItem() == TMode::Play) {
    Mode_ = TMode::Play;
    PlayMemo->raise();
    BuildPanel->hide();
    AnalysePuzzle();
  }
  HintBtn->setEnabled(BuildPanel->isHidden());
  // Entering Build mode leaves nothing to undo; leaving it begins the built puzzle's history.
  if (Mode_ != modeBefore) StartHistory();
}

void TForm1::sizeGrpClick() {
  GridSize_ = {ColGrp->ItemIndex() + 3, RowGrp->ItemIndex() + 3};
  SetGridSize(GridSize_);
  // The given cells recorded so far were blanked with the grid.
  if (Mode_ == TMode::Build) {
    PrefillCount_ = 0;
    PrefillCells_.clear();
  }
}

void TForm1::BuildDoneBtnClick() {
  Mode_ = TMode::Play;
  SelectModeItem(TMode::Play);
  GridToBoard(PuzzleBoard_);
  AnalysePuzzle();
  StartHistory();
}

bool TForm1::RestartBtnClick() {
  // After a size change in Build mode the grid no longer has the puzzle's size: the puzzle
  // comes back at its own size.
  if (PuzzleBoard_.Size() != GridSize_ && PuzzleBoard_.Cols() > 0) {
    GridSize_ = PuzzleBoard_.Size();
    SetGridSize(GridSize_);
  }
  for (int c = 0; c < GridSize_.X; ++c)
    for (int r = 0; r < GridSize_.Y; ++r)
      StringGrid1->SetCell(c, r, std::string(1, PuzzleBoard_[c][r]));
  Mode_ = TMode::Play;
  return AnalysePuzzle();
}

bool TForm1::PutPuzzleBack(bool playing, bool asStep) {
  const bool analysed = RestartBtnClick();
  if (!playing) StartHistory();
  else if (asStep || !analysed) RecordStep(TBoardStep::Restart);
  return analysed;
}

void TForm1::RestartBtnPressed() { PutPuzzleBack(Mode_ == TMode::Play, true); }

void TForm1::AdvancedCheckBoxClick() { DiagRule_ = AdvancedCheckBox->isChecked(); }

void TForm1::ConsecCheckBoxClick() { ConsecRule_ = ConsecCheckBox->isChecked(); }

void TForm1::CaseTextMemoClick() { dialogs_->message(HintText_); }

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
