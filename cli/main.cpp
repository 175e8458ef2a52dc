// spandle-solve: solves or counts the puzzles of a library file from the command line.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/puzzle_report.h"
#include "library/library_file.h"
#include "cli/generate_command.h"
#include "cli/puzzle_source.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
  interrupted = 1;
  // A second Ctrl-C ends the program at once.
  std::signal(SIGINT, SIG_DFL);
}

// Ctrl-C reaches the search as its stop request.
class TInterruptControl final : public spandle::TSearchControl {
 public:
  void Report(const spandle::TBoardrec&, std::int64_t) override {}
  bool StopRequested() override { return interrupted != 0; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace spandle;
  using namespace spandle::cli;
  const TParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "spandle-solve: %s\n%s", parsed.error.c_str(), kUsage);
    return 2;
  }
  const TOptions& options = parsed.options;
  std::signal(SIGINT, OnInterrupt);
  TInterruptControl control;
  if (options.generate.count > 0) return RunGenerate(options.generate, control);

  // Read and parsed once for the whole run; none when only puzzle codes are given.
  TLibrary library;
  if (!options.library.empty()) {
    if (!std::ifstream(options.library)) {
      std::fprintf(stderr, "spandle-solve: cannot read the library file \"%s\"\n",
                   options.library.c_str());
      return 2;
    }
    library = TLibrary::Read(options.library);
    if (!library.Message().empty()) {
      std::fprintf(stderr, "spandle-solve: %s\n", library.Message().c_str());
      return 2;
    }
  }

  int status = 0;
  const TPuzzleSources resolved = ResolvePuzzles(options, library);
  for (const std::string& error : resolved.errors) {
    std::fprintf(stderr, "spandle-solve: %s\n", error.c_str());
    status = 2;
  }

  TProgressLine progress(stderr, isatty(STDERR_FILENO) == 1);
  for (const TPuzzleSource& source : resolved.sources) {
    if (options.code) {
      const TCodeLine line = CodeLine(library, source, options.json);
      if (line.ok) {
        std::printf("%s\n", line.text.c_str());
      } else {
        std::fprintf(stderr, "spandle-solve: %s\n", line.text.c_str());
        status = 2;
      }
      continue;
    }
    const TPuzzleReport report =
        source.coded ? SolveSearchPuzzle(source.name,
                                         {source.coded->grid, source.coded->letters, source.coded->rules},
                                         options, control, progress.For(source.name))
        : source.duplicate ? DuplicateReport(source.name, options)
                           : SolvePuzzle(library, source.name, options, control,
                                         progress.For(source.name));
    progress.Clear();
    const std::string out = options.json ? JsonLine(report) + "\n" : TextReport(report);
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
    // A job that ran out of memory or threads is reported, and the run goes on; the status says it.
    if (report.outcome == TSearchOutcome::Failed && status == 0) status = 3;
    if (interrupted) {
      std::fputs("spandle-solve: interrupted\n", stderr);
      return 130;
    }
  }
  return status;
}
