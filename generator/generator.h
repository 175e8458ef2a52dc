// The puzzle generator: a new puzzle with exactly one solution (proved by the exact solver),
// givens that are all needed (taking away any one leaves more than one solution), and the
// difficulty level asked for (the deduction solver's rating). The same settings give the
// same puzzle on every machine.
#pragma once

#include <cstdint>
#include <string>

#include "generator/generator_settings.h"
#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "solvers/search_control.h"

namespace spandle {

struct TGeneratedPuzzle {
  enum Kind {
    Made,      // the puzzle is here
    Stopped,   // the control asked to stop: nothing is here
    NotFound,  // no puzzle of this kind turned up within the tries allowed (`message`)
    Refused,   // the settings are not possible (`message`)
  } kind = NotFound;
  std::string message;
  TPuzzle puzzle;        // blacked-out cells, the given letters and the blank cells
  int level = 0;         // the deduction solver's rating, the level asked for
  TBoardrec solution;    // the one solution
  std::string name;      // SettingsName of the settings: makes the same puzzle again
  std::int64_t checks = 0;  // uniqueness checks made, the progress figure
};

// The case text of a generated puzzle: "Level 2 (pairs and blocks). Code: SP1-...".
std::string GeneratedCaseText(const TGeneratedPuzzle& puzzle);
// Whether `text` is such a text written about another puzzle than `puzzle` (its code is not
// `puzzle`'s): it is not to be saved as `puzzle`'s case text.
bool IsCaseTextOfAnother(const std::string& text, const TPuzzle& puzzle);

// Candidate puzzles tried before the generator gives up (NotFound).
inline constexpr int kMaxGeneratorTries = 400;

// Reports (the candidate puzzle, uniqueness checks so far) after each check and stops when the
// control asks (Stopped, with nothing made).
TGeneratedPuzzle GeneratePuzzle(const TGeneratorSettings& settings, TSearchControl& control);

}  // namespace spandle
