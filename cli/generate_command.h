// spandle-solve --generate: new puzzles written out as library sections, or added to a library.
#pragma once

#include <string>

#include "cli/generate_options.h"
#include "generator/generator.h"
#include "library/library_file.h"
#include "solvers/jobs/search_control.h"

namespace spandle::cli {

// What saving the puzzle into a library writes: its settings name, the puzzle, the case text.
TSaveRequest GeneratedSaveRequest(const TGeneratedPuzzle& puzzle);

// The same, as the library section that a save adds to an empty file.
std::string GeneratedSection(const TGeneratedPuzzle& puzzle);

// Makes options.count puzzles with the seeds S, S + 1, ... and writes them to standard output,
// or adds them to the library options.append. Exit status: 0 when all were made, 1 when some
// settings gave no puzzle, 2 when the library or standard output cannot take them, 3 when the
// generator ran out of memory, 130 when stopped.
int RunGenerate(const TGenerateOptions& options, TSearchControl& control);

}  // namespace spandle::cli
