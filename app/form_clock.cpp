// TForm1's clock: the time spent on the game, shown under the options, and the best time of
// each puzzle (by its code) kept between starts and shown when the player solves it.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include "U_Spandle3.h"
#include "desktop_identity.h"
#include "library/puzzle_code.h"
#include "puzzle/grid_keys.h"
#include "qt_text.h"
#include "texts.h"

namespace spandle {

namespace {
QString Time(std::int64_t ms) { return QString::fromStdString(ClockText(ms)); }
}  // namespace

void TForm1::ClockTick() {
  if (!ClockLbl) return;
  // The clock, the play options, Edit puzzle, Print and Export give way to the Build panel.
  const bool playing = Mode() != TMode::Build;
  for (QWidget* control :
       {static_cast<QWidget*>(ClockLbl), static_cast<QWidget*>(AutoMarksCheckBox),
        static_cast<QWidget*>(ConflictsCheckBox), static_cast<QWidget*>(EditPuzzleBtn),
        static_cast<QWidget*>(PrintBtn), static_cast<QWidget*>(ExportBtn)})
    if (control->isVisible() != playing) control->setVisible(playing);
  if (game_.Solved() && !solvedText_.isEmpty()) {
    ClockLbl->setText(solvedText_);
    return;
  }
  if (!game_.Solved()) solvedText_.clear();
  ClockLbl->setText(QString::fromUtf8(texts::kClockStart) + Time(game_.ElapsedMs()));
}

void TForm1::ShowSolved() {
  const std::int64_t ms = game_.ElapsedMs();
  solvedText_ = QString::fromUtf8(texts::kSolvedIn) + Time(ms);
  const TPuzzleCodeResult code = PuzzleCode(game_.Puzzle());
  if (code.ok) {
    const auto settings = OptionSettings();
    const QString key = QStringLiteral("BestTimes/") + QString::fromLatin1(code.code.c_str());
    const QVariant best = settings->value(key);
    if (!best.isValid() || ms < best.toLongLong()) {
      settings->setValue(key, static_cast<qlonglong>(ms));
      solvedText_ += QString::fromUtf8(texts::kNewBest);
    } else {
      solvedText_ += QString::fromUtf8(texts::kBestWas) + Time(best.toLongLong()) + QChar(')');
    }
  }
  ClockTick();
  GameChanged();
  dialogs_->message(kSolvedMessage);
}

}  // namespace spandle
