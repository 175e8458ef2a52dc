// TForm1's rating of a puzzle just built: "Build complete" counts its solutions and finds its
// level on a job of its own, so that the window stays free meanwhile, and the Hint box says
// what came of it. A later build, or any change of the puzzle, drops a rating that is not yet
// shown or no longer holds.
#include <QLabel>

#include "U_Spandle3.h"
#include "qt_text.h"
#include "solvers/deduction/puzzle_level.h"

namespace spandle {

void TForm1::RateBuiltPuzzle() {
  // The rating of an earlier build is of no use now.
  ratingRunner_.Abandon();
  DropStaleRating();
  const TPuzzle puzzle = game_.Puzzle();
  ratingRunner_.Start<std::string>(
      &ratingRunner_, [puzzle](TSearchControl& control) { return RatingText(puzzle, control); },
      [this, puzzle](TJobResult<std::string> result) {
        if (closing_ || Mode() != TMode::Play || !(game_.Puzzle() == puzzle)) return;
        // A hint asked for meanwhile keeps its place.
        if (StepShown()) return;
        const std::string text = result.Failed() ? result.message : result.value;
        if (text.empty()) return;
        ratedPuzzle_ = puzzle;
        HintLbl->setText(ToQ(text));
      });
}

void TForm1::DropStaleRating() {
  if (!ratedPuzzle_) return;
  if (Mode() == TMode::Play && game_.Puzzle() == *ratedPuzzle_ && !StepShown()) return;
  ratedPuzzle_.reset();
  if (!StepShown()) HintLbl->clear();
}

}  // namespace spandle
