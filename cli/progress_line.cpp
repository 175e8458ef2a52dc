// The count's progress line.
#include "cli/progress_line.h"

#include "solvers/count_progress.h"

namespace spandle::cli {

std::string ProgressText(const std::string& puzzle, const TCountProgress& p) {
  return "Counting " + puzzle + ": " + CountProgressText(p);
}

TCountProgressSink TProgressLine::For(const std::string& puzzle) {
  if (!enabled_) return {};
  return [this, puzzle](const TCountProgress& p) {
    if (p.elapsedMs < kCountProgressAfterMs) return;
    // Back to the line's start, the text, then the rest of the old text wiped.
    std::string line(1, '\r');
    line += ProgressText(puzzle, p);
    line += "\x1b[K";
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
    shown_ = true;
  };
}

void TProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\x1b[K", out_);
  std::fflush(out_);
  shown_ = false;
}

}  // namespace spandle::cli
