// spandle-solve: solves or counts the puzzles of a library file from the command line.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/puzzle_report.h"
#include "library/library_file.h"
#include "library/name_match.h"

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
  if (!std::ifstream(options.library)) {
    std::fprintf(stderr, "spandle-solve: cannot read the library file \"%s\"\n",
                 options.library.c_str());
    return 2;
  }
  // Read and parsed once for the whole run.
  const TLibrary library = TLibrary::Read(options.library);
  if (!library.Message().empty()) {
    std::fprintf(stderr, "spandle-solve: %s\n", library.Message().c_str());
    return 2;
  }

  int status = 0;
  // Each puzzle to run, and whether it is a later section of a name already listed.
  std::vector<std::pair<std::string, bool>> names;
  if (options.puzzles.empty()) {
    for (size_t i = 0; i < library.Names().size(); ++i)
      names.emplace_back(library.Names()[i], library.DuplicateOf(i) >= 0);
  } else {
    for (const std::string& wanted : options.puzzles) {
      if (const std::string* found = FindIniName(library.Names(), wanted)) {
        names.emplace_back(*found, false);
      } else {
        std::fprintf(stderr, "spandle-solve: no puzzle \"%s\" in \"%s\"\n", wanted.c_str(),
                     options.library.c_str());
        status = 2;
      }
    }
  }

  std::signal(SIGINT, OnInterrupt);
  TInterruptControl control;
  TProgressLine progress(stderr, isatty(STDERR_FILENO) == 1);
  for (const auto& [name, duplicate] : names) {
    const TPuzzleReport report =
        duplicate ? DuplicateReport(name, options)
                  : SolvePuzzle(library, name, options, control, progress.For(name));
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
