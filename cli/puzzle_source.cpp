// Resolving the command line's puzzles, and printing their codes.
#include "cli/puzzle_source.h"

#include "library/name_match.h"
#include "cli/puzzle_report.h"
#include "library/library_file.h"

namespace spandle::cli {

TPuzzleSources ResolvePuzzles(const TOptions& options, const std::vector<std::string>& sections) {
  TPuzzleSources result;
  if (options.puzzles.empty()) {
    for (const std::string& name : sections) result.sources.push_back({name, std::nullopt});
    return result;
  }
  for (const std::string& wanted : options.puzzles) {
    if (const std::string* found = FindIniName(sections, wanted)) {
      result.sources.push_back({*found, std::nullopt});
    } else if (LooksLikePuzzleCode(wanted)) {
      const TCodeReading read = ReadPuzzleCode(wanted);
      if (read.ok) result.sources.push_back({wanted, read.puzzle});
      else result.errors.push_back("\"" + wanted + "\": " + read.message);
    } else {
      result.errors.push_back("no puzzle \"" + wanted + "\" in \"" + options.library + "\"");
    }
  }
  return result;
}

TCodeLine CodeLine(const std::string& library, const TPuzzleSource& source, bool json) {
  TCodeLine line;
  TCodedPuzzle puzzle;
  if (source.coded) {
    puzzle = *source.coded;
  } else {
    const TLoadResult load = LoadPuzzle(library, source.name);
    if (!load.ok) {
      line.text = load.message;
      return line;
    }
    puzzle = {load.puzzle.grid, load.puzzle.letters, load.puzzle.rules};
  }
  const TPuzzleCodeResult code = PuzzleCode(puzzle);
  if (!code.ok) {
    line.text = "\"" + source.name + "\": " + code.message;
    return line;
  }
  line.ok = true;
  line.text = json ? "{\"puzzle\": " + JsonString(source.name) + ", \"code\": " + JsonString(code.code) + "}"
                   : code.code + "  " + source.name;
  return line;
}

}  // namespace spandle::cli
