// Where spandle-solve takes each puzzle from: a section of the library, or a puzzle code given
// on the command line; and the --code report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "library/library_file.h"
#include "library/puzzle_code.h"

namespace spandle::cli {

struct TPuzzleSource {
  std::string name;              // the section's name, or the code as given
  std::optional<TPuzzle> coded;  // the puzzle read from a code
  bool duplicate = false;        // a later section of a name listed before it
};

struct TPuzzleSources {
  std::vector<TPuzzleSource> sources;
  std::vector<std::string> errors;  // unknown names and refused codes, one message each
};

// The puzzles named on the command line, in order (every section of the library when none is
// named). A name of the library wins over a code of the same spelling.
TPuzzleSources ResolvePuzzles(const TOptions& options, const TLibrary& library);

// The puzzle's code, or the message that says why it has none.
struct TCodeLine {
  bool ok = false;
  std::string text;  // "CODE  NAME", or the JSON object; the message when not ok
};
TCodeLine CodeLine(const TLibrary& library, const TPuzzleSource& source, bool json);

}  // namespace spandle::cli
