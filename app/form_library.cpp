// TForm1's library commands: saving the current puzzle under a name, loading a listed one.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "U_Spandle3.h"
#include "library/library_file.h"
#include "library/save_plan.h"
#include "puzzle/analysis.h"
#include "qt_text.h"
#include "radio_group.h"
#include "texts.h"

namespace spandle {

void TForm1::SaveBtnClick() {
  TSaveRequest request;
  request.grid = GridBoard();
  // In Build mode the letters being built are the ones to keep, not those of the puzzle
  // shown before Build mode began.
  request.FillLetters = Mode() == TMode::Build ? LettersFromQ(Edit1->text()) : game_.FillLetters();
  request.rules = Rules();
  request.PrefillCells.assign(game_.PrefillCells().begin(),
                              game_.PrefillCells().begin() + game_.PrefillCount());
  request.textVisible = game_.CaseTextShown();
  request.text = game_.CaseText();
  // The level and code the program wrote of a generated puzzle are not saved with another one
  // (built since, in Build mode): that puzzle is saved without a case text.
  if (IsCaseTextOfAnother(request.text, CurrentSearchPuzzle())) request.text.clear();
  // A puzzle that could not be loaded and played again is not stored.
  if (const std::string refusal = SaveRefusal(request); !refusal.empty()) {
    dialogs_->message(refusal);
    return;
  }
  const std::optional<std::string> answer =
      dialogs_->input(texts::kSaveCaptionBox, texts::kSavePrompt, game_.Name());
  if (!answer) return;  // Cancel saves nothing
  request.name = *answer;
  if (const std::string refusal = CheckPuzzleName(request.name); !refusal.empty()) {
    dialogs_->message(refusal);
    return;
  }
  const auto existing = ExistingPuzzleName(LibraryPath(), request.name);
  if (existing && !dialogs_->confirmNo(ReplaceQuestion(*existing))) return;
  // A puzzle of this name that another program saves between this look and the save is not
  // replaced unasked.
  request.onlyNew = !existing;
  const TSaveResult result = SavePuzzle(LibraryPath(), request);
  if (!result.ok) {
    dialogs_->message(result.message);
    return;
  }
  game_.SetName(request.name);
  game_.SetBuiltUnsaved(false);
  ShowPuzzleName(game_.Name());
  GameChanged();
  // The list shows the file's sections, so a name that matched a section in another letter
  // case shows as that section.
  ListLibrary();
}

bool TForm1::LeaveBuiltPuzzle() {
  return !game_.BuiltUnsaved() || dialogs_->confirmNo(texts::kUnsavedQuestion);
}

void TForm1::ListBox1Click(int row) {
  QListWidgetItem* item = ListBox1->item(row);
  if (!item || !LeaveBuiltPuzzle()) return;
  const std::string name = item->data(kNameBytesRole).toByteArray().toStdString();
  const TLoadResult loaded = LoadPuzzle(LibraryPath(), name);
  if (!loaded.ok) {
    dialogs_->message(loaded.message);
    return;
  }
  LoadAsCurrent(loaded.puzzle);
}

void TForm1::LoadAsCurrent(const TLibraryPuzzle& puzzle) {
  // A puzzle that cannot be played (a given letter not in its letter set) is refused with the
  // analysis' message, as spandle-solve refuses it, and the puzzle shown stays as it was.
  const TPuzzle& shown = puzzle.puzzle;
  if (const PuzzleAnalysis analysis = spandle::AnalysePuzzle(shown.grid, shown.letters);
      !analysis.ok) {
    dialogs_->message(analysis.message);
    return;
  }
  game_.SetName(puzzle.name);
  GridSize_ = puzzle.puzzle.grid.Size();
  SetGridSize(GridSize_);
  BoardToGrid(puzzle.puzzle.grid);
  Edit1->setText(LettersToQ(puzzle.puzzle.letters));
  game_.SetHintText(puzzle.hint);
  AdvancedCheckBox->setChecked(puzzle.puzzle.rules.DiagRule);
  AdvancedLbl->setVisible(AdvancedCheckBox->isChecked());
  ConsecCheckBox->setChecked(puzzle.puzzle.rules.ConsecRule);
  game_.SetRules({ConsecCheckBox->isChecked(), AdvancedCheckBox->isChecked()});
  // The analysis shows the notice again when this puzzle has surplus blanks.
  game_.SetExtraBlacks(false);
  ExtraBlacksLbl->hide();
  CaseTextMemo->clear();
  if (!puzzle.text.empty()) {
    CaseTextMemo->setPlainText(ToQ(puzzle.text));
    CaseTextMemo->show();
  } else {
    CaseTextMemo->hide();
  }
  game_.SetCaseText(puzzle.text, !puzzle.text.empty());
  game_.SetBuiltUnsaved(false);
  game_.SetMode(TMode::Play);
  StepsLbl->clear();  // the steps of the last search belong to the puzzle before
  AnalysePuzzle();
  game_.TakeBoardAsPuzzle();
  StartHistory();
}

void TForm1::ShowPlayMode() {
  {
    const QSignalBlocker blocker(ModeGrp);
    SelectModeItem(TMode::Play);
  }
  PlayMemo->raise();
  BuildPanel->hide();
  HintBtn->setEnabled(true);
  UpdateHistoryButtons();
  ClockTick();
}

}  // namespace spandle
