// spandle-solve --export: the puzzles named (or newly generated) printed to a PDF, SVG or PNG
// file, with no display needed.
#pragma once

#include "cli/options.h"
#include "library/library_file.h"
#include "solvers/jobs/search_control.h"

namespace spandle::cli {

// Exit status: 0 when the file is written, 1 when --generate made fewer puzzles than asked
// (those made are printed), 2 when the puzzles or the file are at fault (nothing is written),
// 3 when the generator ran out of memory, 130 when stopped.
// `library` is the one the options name (an empty one with --generate or codes alone).
int RunExport(const TOptions& options, const TLibrary& library, TSearchControl& control);

}  // namespace spandle::cli
