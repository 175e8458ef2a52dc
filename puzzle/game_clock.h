// The clock of a game: the time spent on it, counted only while it runs. Time comes from a
// source of milliseconds that the caller may replace (the tests do).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace spandle {

// Milliseconds of a steady clock.
std::int64_t SteadyMilliseconds();

class TGameClock {
 public:
  using TSource = std::function<std::int64_t()>;
  explicit TGameClock(TSource now = SteadyMilliseconds) : now_(std::move(now)) {}

  // The time counted so far, the running stretch included.
  std::int64_t ElapsedMs() const { return counted_ + (running_ ? now_() - since_ : 0); }
  bool Running() const { return running_; }
  // Starts or stops counting; a clock already so is left as it is.
  void Run(bool run);
  const TSource& Source() const { return now_; }
  // Starts again from `ms`, stopped.
  void Reset(std::int64_t ms = 0);

 private:
  TSource now_;
  std::int64_t counted_ = 0;
  std::int64_t since_ = 0;
  bool running_ = false;
};

// "1:05" for 65,000 ms, "1:02:03" past an hour: whole seconds, cut down.
std::string ClockText(std::int64_t ms);

}  // namespace spandle
