// spandle-solve: solves or counts the puzzles of a library file from the command line.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "cli/export_command.h"
#include "cli/generate_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress_line.h"
#include "cli/puzzle_report.h"
#include "cli/puzzle_source.h"
#include "cli/step_report.h"
#include "library/library_file.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
  interrupted = 1;
  // A second Ctrl-C ends the program at once.
  std::signal(SIGINT, SIG_DFL);
}

// Ctrl-C reaches the search as its stop request; a long search's totals reach the progress line.
class TInterruptControl final : public spandle::TSearchControl {
 public:
  void Report(const spandle::TBoardrec&, std::int64_t total) override {
    if (progress) progress(total);
  }
  bool StopRequested() override { return interrupted != 0; }
  spandle::cli::TSearchProgressSink progress;  // the current puzzle's, when it is a search
};

// Reads the library named in the options once for the whole run (none when only puzzle codes
// are given); false, said on standard error, when it cannot be read.
bool ReadLibrary(const spandle::cli::TOptions& options, spandle::TLibrary& library) {
  using spandle::cli::SayError;
  if (options.library.empty()) return true;
  if (options.library == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    library = spandle::TLibrary::FromText(options.library, text.str());
  } else {
    library = spandle::TLibrary::Read(options.library);
  }
  if (!library.Message().empty()) {
    SayError(library.Message());
    return false;
  }
  if (!library.Exists()) {
    SayError("cannot read the library file \"" + options.library + "\"");
    return false;
  }
  return true;
}

// --code: the puzzle's code on standard output; false when it has none (said on standard
// error) or when standard output cannot take it.
bool PrintCode(const spandle::TLibrary& library, const spandle::cli::TPuzzleSource& source,
               bool json) {
  const spandle::cli::TCodeLine line = spandle::cli::CodeLine(library, source, json);
  if (!line.ok) {
    spandle::cli::SayError(line.text);
    return false;
  }
  return spandle::cli::WriteOut(line.text + "\n");
}

spandle::cli::TPuzzleReport Solve(const spandle::TLibrary& library,
                                  const spandle::cli::TPuzzleSource& source,
                                  const spandle::cli::TOptions& options, TInterruptControl& control,
                                  spandle::cli::TProgressLine& progress) {
  using namespace spandle::cli;
  // The count shows its own progress; a search shows its running total.
  control.progress =
      options.method == TMethod::Count ? TSearchProgressSink{} : progress.ForSearch(source.name);
  if (source.coded)
    return SolveSearchPuzzle(source.name,
                             {source.coded->grid, source.coded->letters, source.coded->rules},
                             options, control, progress.For(source.name));
  if (source.duplicate) return DuplicateReport(source.name, options);
  return SolvePuzzle(library, source.name, options, control, progress.For(source.name));
}

int Run(int argc, char** argv) {
  using namespace spandle;
  using namespace spandle::cli;
  const TParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    WriteOut(kUsage);
    return 0;
  }
  if (parsed.version) {
    WriteOut(kVersionText);
    return 0;
  }
  if (!parsed.ok) {
    SayError(parsed.error);
    std::fputs(kTryHelp, stderr);
    return 2;
  }
  const TOptions& options = parsed.options;
  std::signal(SIGINT, OnInterrupt);
  TInterruptControl control;
  const bool exporting = !options.exportBook.path.empty();
  if (options.generate.count > 0)
    return exporting ? RunExport(options, {}, control) : RunGenerate(options.generate, control);

  TLibrary library;
  if (!ReadLibrary(options, library)) return 2;
  if (exporting) return RunExport(options, library, control);

  int status = 0;
  const TPuzzleSources resolved = ResolvePuzzles(options, library);
  for (const std::string& error : resolved.errors) {
    SayError(error);
    status = 2;
  }

  TProgressLine progress(stderr, isatty(STDERR_FILENO) == 1);
  for (const TPuzzleSource& source : resolved.sources) {
    if (options.code) {
      if (!PrintCode(library, source, options.json)) status = 2;
      if (!WriteOut("")) return 2;
      continue;
    }
    if (options.method == TMethod::Steps || options.method == TMethod::Level) {
      std::optional<TPuzzle> puzzle = source.coded;
      if (!puzzle) {
        const TLoadResult loaded = library.Load(source.name);
        if (!loaded.ok) {
          SayError(loaded.message);
          status = 2;
          continue;
        }
        puzzle = loaded.puzzle.puzzle;
      }
      if (!WriteOut(StepsReport(source.name, *puzzle, options.json,
                                options.method == TMethod::Level, control)))
        return 2;
      continue;
    }
    const TPuzzleReport report = Solve(library, source, options, control, progress);
    progress.Clear();
    const std::string out = options.json ? JsonLine(report) + "\n" : TextReport(report);
    // No one reads the reports of the puzzles after one that could not be written.
    if (!WriteOut(out)) return 2;
    // A job that ran out of memory or threads is reported, and the run goes on; the status says it.
    if (report.outcome == TSearchOutcome::Failed && status == 0) status = 3;
    if (interrupted) {
      std::fputs("spandle-solve: interrupted\n", stderr);
      return 130;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  spandle::cli::ReserveStandardStreams();
  const int status = Run(argc, argv);
  // The reports are whole only once they are out: a failure to write them is the run's.
  if (!spandle::cli::FinishOutput() && status != 130) return 2;
  return status;
}
