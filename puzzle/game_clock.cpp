// The game clock and how its time is written.
#include "puzzle/game_clock.h"

#include <chrono>
#include <cstdio>

namespace spandle {

// Reads the steady clock and keeps a game's time as milliseconds already banked plus the start of
// the running stretch; Run banks a stretch when it stops, while Reset drops an unbanked one.
std::int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TGameClock::Run(bool run) {
  // Without this, a second Run(true) would move since_ forward and lose the stretch so far.
  if (run == running_) return;
  const std::int64_t now = now_();
  if (run)
    since_ = now;
  else
    counted_ += now - since_;
  running_ = run;
}

void TGameClock::Reset(std::int64_t ms) {
  counted_ = ms < 0 ? 0 : ms;
  running_ = false;
}

std::string ClockText(std::int64_t ms) {
  const long long seconds = ms < 0 ? 0 : ms / 1000;
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

}  // namespace spandle
