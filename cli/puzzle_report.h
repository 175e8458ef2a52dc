// One puzzle of a library, loaded as the window loads it and run through a method, and the
// report lines spandle-solve prints for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "library/library_file.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/search_control.h"
#include "solvers/search/searches.h"

namespace spandle::cli {

struct TPuzzleReport {
  std::string puzzle;
  TMethod method = TMethod::Count;
  TSearchOutcome outcome = TSearchOutcome::NoSolution;
  // Refusal, analysis or malformed-section message, or why a count stopped short of its
  // memory bound; "" otherwise.
  std::string message;
  std::vector<std::string> rows;  // the board shown at the end, top row first
  std::int64_t steps = 0;
  double elapsedMs = 0.0;
  bool stopped = false;
  // --method count only.
  std::optional<TSolutionCount> solutions;
  bool complete = false;
};

// Loads `name` from the library (read once for the whole run) and runs `options.method` on it;
// a long count tells `progress` where it stands.
TPuzzleReport SolvePuzzle(const TLibrary& library, const std::string& name, const TOptions& options,
                          TSearchControl& control, const TCountProgressSink& progress = {});
// The report for a later section that bears the name of an earlier one, which is the one a
// load of that name finds: outcome "invalid", and the message says so.
TPuzzleReport DuplicateReport(const std::string& name, const TOptions& options);

// Runs `options.method` on a puzzle that did not come from a library (a puzzle code).
TPuzzleReport SolveSearchPuzzle(const std::string& name, const TPuzzle& puzzle,
                                const TOptions& options, TSearchControl& control,
                                const TCountProgressSink& progress = {});

// {"puzzle": ..., "method": ..., "outcome": ..., "message": ..., "rows": [...], "steps": ...,
// "elapsed_ms": ...} (plus "solutions" and "complete" for count), on one line.
std::string JsonLine(const TPuzzleReport& report);
// A short readable report with the board drawn.
std::string TextReport(const TPuzzleReport& report);
// A JSON string literal; bytes that are not UTF-8 are taken as Latin-1.
std::string JsonString(const std::string& text);

}  // namespace spandle::cli
