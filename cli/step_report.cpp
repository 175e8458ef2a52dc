// The deduction path: NextStep played from the start until the board is full or no step
// is found.
#include "cli/step_report.h"

#include "cli/puzzle_report.h"
#include "solvers/deduction/next_step.h"
#include "solvers/deduction/puzzle_level.h"

namespace spandle::cli {
namespace {

// Plays a puzzle's deduction path and reports the steps and the level, as text or as JSON lines.
// StepsReport rates the puzzle first; an unrated one gets no steps and the level "none". Otherwise
// it asks NextStep for a step, formats it with StepLine and places the letter on its own board,
// until no placement comes back. CellJson counts from 1, so X 0, Y 2 prints as [1, 3].
std::string CellJson(TPoint p) {
  std::string text = "[";
  text += std::to_string(p.X + 1);
  text += ", ";
  text += std::to_string(p.Y + 1);
  return text + "]";
}

std::string StepLine(const TNextStep& step, bool json) {
  if (!json) return step.sentence + "\n";
  std::string cells;
  for (const TPoint& p : step.cells) {
    if (!cells.empty()) cells += ", ";
    cells += CellJson(p);
  }
  // The letter goes through JsonString as a single byte, so one above 0x7F comes out as UTF-8.
  return "{\"cell\": " + CellJson(step.cell) +
         ", \"letter\": " + JsonString(std::string(1, step.letter)) +
         ", \"technique\": " + JsonString(StepTechniqueName(step)) + ", \"cells\": [" + cells +
         "], \"sentence\": " + JsonString(step.sentence) + "}\n";
}

}  // namespace

std::string StepsReport(const std::string& name, const TPuzzle& puzzle, bool json, bool levelOnly,
                        TSearchControl& control) {
  const TPuzzleLevel rating = RatePuzzle(puzzle, control);
  const std::string level = rating.rated ? LevelText(rating.level) : "none";
  std::string text = json ? "" : name + ":\n";
  if (!levelOnly && rating.rated) {
    // A copy, so the puzzle's own grid stays as given while the letters are filled in.
    TBoardrec board = puzzle.grid;
    // Bounds the loop should placements never end: kMaxCells + 1 rounds allow one per cell and a
    // last call that finds nothing to place.
    for (int guard = 0; guard <= kMaxCells; ++guard) {
      const TNextStep step = NextStep(puzzle, board);
      if (step.kind != TNextStep::Place) {
        // Only the text form says why the path got stuck; in JSON the step lines just end.
        if (step.kind == TNextStep::Stuck) text += json ? "" : "  " + step.sentence + "\n";
        break;
      }
      if (!json) text += "  ";
      text += StepLine(step, json);
      // The next call works from this board; without the letter it would be asked the same
      // question again.
      board.at(step.cell) = step.letter;
    }
  }
  const std::string why = rating.rated ? "" : " (the puzzle has no solution or several)";
  if (json)
    return text + "{\"puzzle\": " + JsonString(name) + ", \"level\": " + JsonString(level) + "}\n";
  return text + "  level: " + level + why + "\n";
}

}  // namespace spandle::cli
