// TForm1's Edit puzzle (Ctrl+E): the current puzzle goes to Build mode as it is given, to be
// changed and finished with "Build complete". Unlike choosing Build in the mode group, which
// starts a new puzzle on a blank grid, it asks nothing: the puzzle stays the same one.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "radio_group.h"
#include "string_grid.h"

namespace spandle {

void TForm1::EditPuzzleBtnClick() {
  if (Mode() != TMode::Play || runner_.Running()) return;
  const TRules rules = game_.Rules();
  const std::string letters = game_.FillLetters();
  game_.EditPuzzle();
  GridSize_ = game_.Size();
  {
    // The groups show the puzzle's mode and size without their handlers, which would blank it.
    const QSignalBlocker mode(ModeGrp), cols(ColGrp), rows(RowGrp);
    SelectModeItem(TMode::Build);
    ColGrp->SetItemIndex(GridSize_.X - 3);
    RowGrp->SetItemIndex(GridSize_.Y - 3);
  }
  ShowGridSize(GridSize_);
  Edit1->setText(LettersToQ(letters));
  ConsecCheckBox->setChecked(rules.ConsecRule);
  AdvancedCheckBox->setChecked(rules.DiagRule);
  game_.SetRules(rules);
  ShowBuildPanel();
  HintBtn->setEnabled(false);
  // As on entering Build mode: nothing to undo, the clock and the play options give way.
  StartHistory();
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

}  // namespace spandle
