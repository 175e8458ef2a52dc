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
  const TListResult list = ListPuzzles(options.library);
  if (!list.message.empty()) {
    std::fprintf(stderr, "spandle-solve: %s\n", list.message.c_str());
    return 2;
  }

  int status = 0;
  std::vector<std::string> names;
  if (options.puzzles.empty()) {
    names = list.names;
  } else {
    for (const std::string& wanted : options.puzzles) {
      if (const std::string* found = FindIniName(list.names, wanted)) {
        names.push_back(*found);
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
  for (const std::string& name : names) {
    const TPuzzleReport report =
        SolvePuzzle(options.library, name, options, control, progress.For(name));
    progress.Clear();
    const std::string out = options.json ? JsonLine(report) + "\n" : TextReport(report);
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
    if (interrupted) {
      std::fputs("spandle-solve: interrupted\n", stderr);
      return 130;
    }
  }
  return status;
}
