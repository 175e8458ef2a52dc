// TForm1's "New puzzle": the box that asks what kind of puzzle to make, the generation as a
// long job (its button reads "Stop" meanwhile), and the new puzzle made the current one,
// named by its choices and number so that the same puzzle can be made again.
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>

#include "U_Spandle3.h"
#include "generator/generator.h"

namespace spandle {

namespace {
// Fresh puzzle numbers stay short enough to read and type again.
constexpr std::uint64_t kFreshNumbers = 1'000'000;
}  // namespace

void TForm1::NewPuzzleBtnClick() {
  if (StopOrRefuse(NewPuzzleBtn) || !LeaveBuiltPuzzle()) return;
  TGeneratorSettings offered = newPuzzleSettings_;
  offered.seed = QRandomGenerator::global()->bounded(quint64{1}, quint64{kFreshNumbers});
  const std::optional<TGeneratorSettings> chosen = dialogs_->newPuzzle(offered);
  if (!chosen) return;
  newPuzzleSettings_ = *chosen;
  const TGeneratorSettings settings = *chosen;
  showsProgressBoard_ = false;
  StartJob<TGeneratedPuzzle>(
      NewPuzzleBtn, NewPuzzleBtn,
      // A number that gives no puzzle passes on to the next ones; the name keeps the one that
      // made it.
      [settings, seeds = newPuzzleSeeds_](TSearchControl& control) {
        return GenerateFromSeeds(settings, seeds, control).puzzle;
      },
      [this](TGeneratedPuzzle made) {
        if (made.kind == TGeneratedPuzzle::Stopped) return;  // nothing was made; nothing changes
        if (made.kind != TGeneratedPuzzle::Made) {
          dialogs_->message(made.message);
          return;
        }
        TLibraryPuzzle puzzle;
        puzzle.name = made.name;
        puzzle.puzzle = made.puzzle;
        // Its level and code, as a library section made by spandle-solve --generate holds them.
        puzzle.text = GeneratedCaseText(made);
        ListBox1->setCurrentRow(-1);  // the list no longer shows the current puzzle
        LoadAsCurrent(puzzle);
        if (Mode() == TMode::Play) ShowPlayMode();
      });
}

}  // namespace spandle
