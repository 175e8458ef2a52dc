// TForm1's game kept between starts: after every change the game in progress is written to the
// game file beside the library (off this thread, each write whole), and at the next start it
// comes back as it was, Undo included. A solved game does not come back; one that cannot be
// read is set aside under another name and the start-up puzzle shows. While one window keeps
// the game file, a second window open at once plays without keeping its game.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "U_Spandle3.h"
#include "library/file_access.h"
#include "qt_text.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {

namespace {
// How long a change waits for the next before the game is written: typing never waits for a
// save, and the last change is on disk well within a second.
constexpr int kGameSaveDelayMs = 200;
}  // namespace

void TForm1::OpenGameFile() {
  gameFile_ = GameFilePath(library_);
  gameLock_ = std::make_unique<TGameFileLock>(gameFile_);
  if (gameLock_->Held()) {
    gameSaver_ = std::make_unique<TGameSaver>(gameFile_);
    gameSaveTimer_ = new QTimer(this);
    gameSaveTimer_->setSingleShot(true);
    gameSaveTimer_->setInterval(kGameSaveDelayMs);
    connect(gameSaveTimer_, &QTimer::timeout, this, &TForm1::PutGame);
  } else {
    ClockLbl->setToolTip(
        QStringLiteral(
            "Another Spandle window keeps its game in %1: the game of this window is not kept.")
            .arg(ToQ(gameFile_)));
  }
}

bool TForm1::KeepsGame() const { return gameSaver_ != nullptr; }

bool TForm1::ResumeGame() {
  if (!KeepsGame()) return false;
  const TFileText file = ReadWholeFile(gameFile_);
  if (!file.exists) return false;
  std::string why = file.error;
  if (why.empty() && game_.FromText(file.text, why)) {
    // A solved game is over: the start-up puzzle shows instead.
    if (game_.Solved()) return false;
  } else {
    std::string error;
    const std::string aside = SetGameFileAside(gameFile_, error);
    std::string message = texts::kGameNotResumed + why + ".";
    if (!aside.empty())
      message += std::string(" ") + texts::kGameSetAside + aside;
    else if (!error.empty())
      message += " " + error;
    dialogs_->message(message);
    return false;
  }
  GridSize_ = game_.Size();
  ShowGridSize(GridSize_);
  Edit1->setText(LettersToQ(game_.FillLetters()));
  const TRules rules = game_.Rules();
  AdvancedCheckBox->setChecked(rules.DiagRule);
  ConsecCheckBox->setChecked(rules.ConsecRule);
  game_.SetRules(rules);
  const std::string text = game_.CaseText();
  const bool shown = game_.CaseTextShown();
  CaseTextMemo->setPlainText(ToQ(text));
  CaseTextMemo->setVisible(shown);
  game_.SetCaseText(text, shown);
  MarkBtn->setChecked(game_.MarkMode());
  PlayMemo->raise();
  BuildPanel->hide();
  HintBtn->setEnabled(true);
  ShowLetterLabels();
  AdvancedLbl->setVisible(rules.DiagRule);
  ExtraBlacksLbl->setVisible(game_.ExtraBlacks());
  ShowPuzzleName(game_.Name());
  RefreshGrid();
  UpdateHistoryButtons();
  ClockTick();
  return true;
}

void TForm1::GameChanged() {
  if (gameSaveTimer_ && !gameSaveTimer_->isActive()) gameSaveTimer_->start();
}

void TForm1::PutGame() {
  // Build mode and a running search leave the game as it was last played.
  if (!gameSaver_ || !activated_ || Mode() != TMode::Play) return;
  gameSaver_->Put(game_.ToText());
}

void TForm1::SaveGameNow() {
  if (gameSaveTimer_) gameSaveTimer_->stop();
  PutGame();
  if (gameSaver_) gameSaver_->Flush();
}

}  // namespace spandle
