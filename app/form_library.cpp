// TForm1's library commands: saving the current puzzle under a name, loading a listed one.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "U_Spandle3.h"
#include "library/library_file.h"
#include "library/save_plan.h"
#include "qt_text.h"
#include "texts.h"

namespace spandle {

void TForm1::SaveBtnClick() {
  TSaveRequest request;
  request.grid = GridBoard();
  // In Build mode the letters being built are the ones to keep, not those of the puzzle
  // shown before Build mode began.
  request.FillLetters = Mode_ == TMode::Build ? LettersFromQ(Edit1->text()) : FillLetters_;
  request.rules = Rules();
  request.PrefillCells.assign(PrefillCells_.begin(), PrefillCells_.begin() + PrefillCount_);
  request.textVisible = !CaseTextMemo->isHidden();
  request.text = TextFromQ(CaseTextMemo->toPlainText());
  // A puzzle that could not be loaded and played again is not stored.
  if (const std::string refusal = SaveRefusal(request); !refusal.empty()) {
    dialogs_->message(refusal);
    return;
  }
  const std::optional<std::string> answer =
      dialogs_->input(texts::kSaveCaptionBox, texts::kSavePrompt, PuzzleName_);
  if (!answer) return;  // Cancel saves nothing
  request.name = *answer;
  if (const std::string refusal = CheckPuzzleName(request.name); !refusal.empty()) {
    dialogs_->message(refusal);
    return;
  }
  if (const auto existing = ExistingPuzzleName(LibraryPath(), request.name))
    if (!dialogs_->confirm(ReplaceQuestion(*existing))) return;
  const TSaveResult result = SavePuzzle(LibraryPath(), request);
  if (!result.ok) {
    dialogs_->message(result.message);
    return;
  }
  PuzzleName_ = request.name;
  ShowPuzzleName(PuzzleName_);
  // The list shows the file's sections, so a name that matched a section in another letter
  // case shows as that section.
  ListLibrary();
}

void TForm1::ListBox1Click(int row) {
  QListWidgetItem* item = ListBox1->item(row);
  if (!item) return;
  const std::string name = item->data(kNameBytesRole).toByteArray().toStdString();
  const TLoadResult loaded = LoadPuzzle(LibraryPath(), name);
  if (!loaded.ok) {
    dialogs_->message(loaded.message);
    return;
  }
  LoadAsCurrent(loaded.puzzle);
}

void TForm1::LoadAsCurrent(const TLibraryPuzzle& puzzle) {
  PuzzleName_ = puzzle.name;
  GridSize_ = puzzle.puzzle.grid.Size();
  SetGridSize(GridSize_);
  BoardToGrid(puzzle.puzzle.grid);
  Edit1->setText(LettersToQ(puzzle.puzzle.letters));
  HintText_ = puzzle.hint;
  AdvancedCheckBox->setChecked(puzzle.puzzle.rules.DiagRule);
  AdvancedLbl->setVisible(AdvancedCheckBox->isChecked());
  ConsecCheckBox->setChecked(puzzle.puzzle.rules.ConsecRule);
  ConsecRule_ = ConsecCheckBox->isChecked();
  // The analysis shows the notice again when this puzzle has surplus blanks.
  ExtraBlacksLbl->hide();
  CaseTextMemo->clear();
  if (!puzzle.text.empty()) {
    CaseTextMemo->setPlainText(ToQ(puzzle.text));
    CaseTextMemo->show();
  } else {
    CaseTextMemo->hide();
  }
  Mode_ = TMode::Play;
  StepsLbl->clear();  // the steps of the last search belong to the puzzle before
  AnalysePuzzle();
  GridToBoard(PuzzleBoard_);
  StartHistory();
}

}  // namespace spandle
