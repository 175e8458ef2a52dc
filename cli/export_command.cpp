// Printing puzzles from the command line.
#include "cli/export_command.h"

#include <cstdio>
#include <ctime>

#include "book/sheet_entry.h"
#include "cli/export_module_loader.h"
#include "cli/output.h"
#include "cli/puzzle_source.h"
#include "generator/generator.h"

namespace spandle::cli {

namespace {

// The puzzles of `library` or the codes named on the command line; false when one of them
// cannot be read (each said on standard error).
bool NamedEntries(const TOptions& options, const TLibrary& library, TSearchControl& control,
                  std::vector<TSheetEntry>& entries) {
  const TPuzzleSources resolved = ResolvePuzzles(options, library);
  bool ok = resolved.errors.empty();
  for (const std::string& error : resolved.errors) SayError(error);
  for (const TPuzzleSource& source : resolved.sources) {
    if (source.duplicate) continue;
    std::optional<TPuzzle> puzzle = source.coded;
    if (!puzzle) {
      const TLoadResult loaded = library.Load(source.name);
      if (!loaded.ok) {
        SayError(loaded.message);
        ok = false;
        continue;
      }
      puzzle = loaded.puzzle.puzzle;
    }
    entries.push_back(MakeSheetEntry(source.name, *puzzle, control));
  }
  return ok;
}

// options.generate.count new puzzles, from the seeds on; the exit status when not all came.
int GeneratedEntries(const TGenerateOptions& options, TSearchControl& control,
                     std::vector<TSheetEntry>& entries) {
  TGeneratorSettings settings = options.settings;
  if (!options.seedGiven) settings.seed = static_cast<std::uint64_t>(std::time(nullptr));
  if (std::string why = CheckSettings(settings); !why.empty()) {
    SayError(why);
    return 2;
  }
  std::uint64_t seedsLeft = 4ULL * static_cast<std::uint64_t>(options.count) + 10;
  while (static_cast<int>(entries.size()) < options.count && seedsLeft > 0) {
    const TSeedRun run = GenerateFromSeeds(settings, seedsLeft, control);
    settings.seed += run.seedsTried;
    seedsLeft -= run.seedsTried;
    const TGeneratedPuzzle& made = run.puzzle;
    if (made.kind == TGeneratedPuzzle::Stopped) return 130;
    if (made.kind == TGeneratedPuzzle::Refused) {
      SayError(made.message);
      return 2;
    }
    if (made.kind == TGeneratedPuzzle::Failed) {
      SayError(made.message);
      return 3;
    }
    if (made.kind != TGeneratedPuzzle::Made) break;
    entries.push_back(MakeSolvedEntry(made.name, made.puzzle, made.solution, made.level));
  }
  if (static_cast<int>(entries.size()) == options.count) return 0;
  std::fprintf(stderr, "spandle-solve: made %zu of %d puzzles\n", entries.size(), options.count);
  return 1;
}

}  // namespace

int RunExport(const TOptions& options, const TLibrary& library, TSearchControl& control) {
  std::vector<TSheetEntry> entries;
  int status = 0;
  if (options.generate.count > 0) {
    status = GeneratedEntries(options.generate, control, entries);
    if (status != 0 && status != 1 && status != 130) return status;
  } else if (!NamedEntries(options, library, control, entries)) {
    SayError("nothing was written to \"" + options.exportBook.path + "\"");
    return 2;
  }
  // Ctrl-C while the puzzles were made or solved: a book cut short is no book.
  if (status == 130 || control.StopRequested()) {
    SayError("interrupted; nothing was written");
    return 130;
  }
  // A puzzle with no solution or several is printed all the same, and said.
  for (const TSheetEntry& entry : entries)
    if (!entry.warning.empty())
      SayError("warning: " + entry.warning + " Its solution page says \"" + kNoSingleSolution +
               "\".");
  TExportRequest request;
  request.path = options.exportBook.path;
  request.entries = std::move(entries);
  request.options = options.exportBook.book;
  request.localePaper = !options.exportBook.paperGiven;
  const TExportResult result = ExportThroughModule(request);
  if (!result.ok) {
    SayError(result.message);
    return 2;
  }
  return status;
}

}  // namespace spandle::cli
