// The count's progress line.
#include "cli/progress_line.h"

#include "solvers/jobs/count_progress.h"

namespace spandle::cli {

std::string ProgressText(const std::string& puzzle, const TCountProgress& p) {
  return "Counting " + puzzle + ": " + CountProgressText(p);
}

TCountProgressSink TProgressLine::For(const std::string& puzzle) {
  if (!enabled_) return {};
  return [this, puzzle](const TCountProgress& p) {
    if (p.elapsedMs < kCountProgressAfterMs) return;
    Show(ProgressText(puzzle, p));
  };
}

TSearchProgressSink TProgressLine::ForSearch(const std::string& puzzle) {
  if (!enabled_) return {};
  using TClock = std::chrono::steady_clock;
  // A search pauses often: the clock is read every few thousand pauses, the line redrawn at
  // most ten times a second.
  constexpr int kPausesPerLook = 4096;
  constexpr double kRedrawMs = 100.0;
  return
      [this, puzzle, start = TClock::now(), pauses = 0, drawnMs = 0.0](std::int64_t total) mutable {
        if (++pauses < kPausesPerLook) return;
        pauses = 0;
        const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        if (ms < kCountProgressAfterMs || ms - drawnMs < kRedrawMs) return;
        drawnMs = ms;
        Show("Searching " + puzzle + ": " + SearchProgressText(total, ms));
      };
}

void TProgressLine::Show(const std::string& text) {
  // Back to the line's start, the text, then the rest of the old text wiped.
  std::string line(1, '\r');
  line += text;
  line += "\x1b[K";
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
  shown_ = true;
}

void TProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\x1b[K", out_);
  std::fflush(out_);
  shown_ = false;
}

}  // namespace spandle::cli
