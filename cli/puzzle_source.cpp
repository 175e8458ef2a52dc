// Resolving the command line's puzzles, and printing their codes.
#include "cli/puzzle_source.h"

#include "cli/puzzle_report.h"
#include "library/library_file.h"
#include "library/name_match.h"

namespace spandle::cli {

// Turns the command line's puzzles into a list of sources, and prints the code of one source.
// ResolvePuzzles collects a message for each entry it cannot resolve and carries on, so one bad
// name does not lose the others. CodeLine later loads a library source by its name, while a source
// read from a code already carries its puzzle.
TPuzzleSources ResolvePuzzles(const TOptions& options, const TLibrary& library) {
  TPuzzleSources result;
  const std::vector<std::string>& sections = library.Names();
  if (options.puzzles.empty()) {
    // DuplicateOf takes the section's index, so the loop must follow the order of Names().
    for (size_t i = 0; i < sections.size(); ++i)
      result.sources.push_back({sections[i], std::nullopt, library.DuplicateOf(i) >= 0});
    return result;
  }
  for (const std::string& wanted : options.puzzles) {
    if (const std::string* found = FindIniName(sections, wanted)) {
      // Takes the library's own spelling of the name, not the one typed.
      result.sources.push_back({*found, std::nullopt, false});
    } else if (LooksLikePuzzleCode(wanted)) {
      const TCodeReading read = ReadPuzzleCode(wanted);
      // Named by the code as written whole, whatever wrapping it came with.
      if (read.ok)
        result.sources.push_back({PuzzleCode(read.puzzle).code, read.puzzle, false});
      else
        result.errors.push_back("\"" + wanted + "\": " + read.message);
    } else {
      result.errors.push_back("no puzzle \"" + wanted + "\" in \"" + options.library + "\"");
    }
  }
  return result;
}

TCodeLine CodeLine(const TLibrary& library, const TPuzzleSource& source, bool json) {
  TCodeLine line;
  TPuzzle puzzle;
  // A coded puzzle has no section to load; its name is the code itself.
  if (source.coded) {
    puzzle = *source.coded;
  } else {
    const TLoadResult load = library.Load(source.name);
    if (!load.ok) {
      line.text = load.message;
      return line;
    }
    puzzle = load.puzzle.puzzle;
  }
  const TPuzzleCodeResult code = PuzzleCode(puzzle);
  if (!code.ok) {
    line.text = "\"" + source.name + "\": " + code.message;
    return line;
  }
  line.ok = true;
  line.text = json ? "{\"puzzle\": " + JsonString(source.name) +
                         ", \"code\": " + JsonString(code.code) + "}"
                   : code.code + "  " + source.name;
  return line;
}

}  // namespace spandle::cli
