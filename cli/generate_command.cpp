// Generating a book of puzzles from the command line.
#include "cli/generate_command.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <set>

#include "cli/append_batch.h"
#include "cli/output.h"
#include "library/cell_coding.h"
#include "library/ini_document.h"
#include "library/ini_value.h"

namespace spandle::cli {

TSaveRequest GeneratedSaveRequest(const TGeneratedPuzzle& puzzle) {
  TSaveRequest request;
  request.name = puzzle.name;
  const TBoardrec& grid = puzzle.puzzle.grid;
  request.grid = grid;
  request.FillLetters = puzzle.puzzle.letters;
  request.rules = puzzle.puzzle.rules;
  for (int c = 0; c < grid.Cols(); ++c)
    for (int r = 0; r < grid.Rows(); ++r)
      if (grid[c][r] != kBlank && grid[c][r] != kBlack) request.PrefillCells.push_back({c, r});
  request.textVisible = true;
  request.text = GeneratedCaseText(puzzle);
  return request;
}

std::string GeneratedSection(const TGeneratedPuzzle& puzzle) {
  const TSaveRequest request = GeneratedSaveRequest(puzzle);
  const std::pair<const char*, std::string> keys[] = {
      {"Cols", std::to_string(request.grid.Cols())},
      {"Rows", std::to_string(request.grid.Rows())},
      {"OrigAvailable", request.FillLetters},
      {"DiagRule", request.rules.DiagRule ? "1" : "0"},
      {"Consecrule", request.rules.ConsecRule ? "1" : "0"},
      {"Black", EncodeBlack(request.grid)},
      {"Prefill", EncodePrefill(request.grid, request.PrefillCells)},
      {"Text", request.text},
  };
  TIniDocument document("");
  for (const auto& [key, value] : keys)
    document.SetEntry(request.name, key, EntryLines(key, value));
  return document.Text();
}

namespace {

// The sections of the library the puzzles are added to (none when they are printed); false,
// said on standard error, when it cannot be listed.
bool ListAppendTarget(const TGenerateOptions& options, std::vector<std::string>& sections) {
  if (options.append.empty()) return true;
  const TListResult list = ListPuzzles(options.append);
  if (!list.message.empty()) {
    SayError(list.message);
    return false;
  }
  sections = list.names;
  return true;
}

// Prints the made puzzle as a section, or adds it to the --append library (in batches); false
// when that library could not be saved or standard output cannot take the puzzle (said on
// standard error, with the puzzles that are whole).
bool PutPuzzle(const TGeneratedPuzzle& puzzle, int made, int count, TAppendBatch* batch) {
  if (!batch) {
    std::string text = made > 1 ? "\n" : "";
    text += GeneratedSection(puzzle);
    if (WriteOut(text)) return true;
    SayOutputFailure(": " + std::to_string(made - 1) + " of " + std::to_string(count) +
                     " sections written whole");
    return false;
  }
  return batch->Add(puzzle);
}

}  // namespace

int RunGenerate(const TGenerateOptions& options, TSearchControl& control) {
  TGeneratorSettings settings = options.settings;
  if (!options.seedGiven)
    settings.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (std::string why = CheckSettings(settings); !why.empty()) {
    SayError(why);
    return 2;
  }
  std::vector<std::string> sections;
  if (!ListAppendTarget(options, sections)) return 2;
  std::optional<TAppendBatch> batch;
  if (!options.append.empty()) batch.emplace(options.append, sections);
  // The puzzles made so far are saved before the run ends, however it ends.
  auto saveWaiting = [&] { return !batch || batch->Save(); };

  int made = 0;
  // Settings that rarely give a puzzle are not tried for ever.
  std::uint64_t seedsLeft = 4ULL * static_cast<std::uint64_t>(options.count) + 10;
  bool notFoundSaid = false;
  while (made < options.count && seedsLeft > 0) {
    const TSeedRun run = GenerateFromSeeds(settings, seedsLeft, control);
    settings.seed += run.seedsTried;
    seedsLeft -= run.seedsTried;
    // The same settings with the next seeds mostly fare alike: said once.
    if (!run.firstMiss.empty() && !notFoundSaid) SayError(run.firstMiss);
    notFoundSaid = notFoundSaid || !run.firstMiss.empty();
    const TGeneratedPuzzle& puzzle = run.puzzle;
    if (puzzle.kind == TGeneratedPuzzle::Stopped) {
      if (!saveWaiting()) return 2;
      std::fprintf(stderr, "spandle-solve: interrupted after %d of %d puzzles\n", made,
                   options.count);
      return 130;
    }
    if (puzzle.kind == TGeneratedPuzzle::Refused) {
      saveWaiting();
      SayError(puzzle.message);
      return 2;
    }
    if (puzzle.kind == TGeneratedPuzzle::Failed) {
      saveWaiting();
      SayError(puzzle.message + " Made " + std::to_string(made) + " of " +
               std::to_string(options.count) + " puzzles.");
      return 3;
    }
    if (puzzle.kind != TGeneratedPuzzle::Made) break;
    ++made;
    if (!PutPuzzle(puzzle, made, options.count, batch ? &*batch : nullptr)) return 2;
  }
  if (!saveWaiting()) return 2;
  if (made < options.count) {
    std::fprintf(stderr, "spandle-solve: made %d of %d puzzles\n", made, options.count);
    return 1;
  }
  return 0;
}

}  // namespace spandle::cli
