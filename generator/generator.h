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
#include "solvers/jobs/search_control.h"

namespace spandle {

struct TGeneratedPuzzle {
  enum Kind {
    Made,      // the puzzle is here
    Stopped,   // the control asked to stop: nothing is here
    NotFound,  // no puzzle of this kind turned up within the tries allowed (`message`)
    Refused,   // the settings are not possible (`message`)
    Failed,    // the machine could not give the work its memory (`message`)
  } kind = NotFound;
  std::string message;
  TPuzzle puzzle;           // blacked-out cells, the given letters and the blank cells
  int level = 0;            // the deduction solver's rating, the level asked for
  TBoardrec solution;       // the one solution
  std::string name;         // SettingsName of the settings: makes the same puzzle again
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

// Puzzle numbers (seeds) that "New puzzle" tries in turn, from the one chosen, before it says
// that none gave a puzzle.
inline constexpr int kNewPuzzleSeeds = 50;

// Generation with the seeds settings.seed, settings.seed + 1, ... in turn until one makes a
// puzzle, at most `maxSeeds` of them (at least one). The puzzle made is named with the seed
// that made it; the reports' totals run on from seed to seed.
struct TSeedRun {
  // Made, Stopped, Refused, or NotFound when none of the seeds made a puzzle.
  TGeneratedPuzzle puzzle;
  std::uint64_t seedsTried = 0;  // the next seed to try is settings.seed + seedsTried
  std::string firstMiss;         // why the first seed that made nothing made nothing, or empty
};
TSeedRun GenerateFromSeeds(const TGeneratorSettings& settings, std::uint64_t maxSeeds,
                           TSearchControl& control);

}  // namespace spandle
