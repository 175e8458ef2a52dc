// A long count's progress, as text, and a box that carries it from the counting thread to
// whoever shows it.
#pragma once

#include <mutex>
#include <string>

#include "solvers/exact/exact_solver.h"

namespace spandle {

// Counts that end sooner show no progress.
inline constexpr double kCountProgressAfterMs = 1000.0;

// "layer 13 of 25 (letters), 67,603,900 states, 2.4 s"
std::string CountProgressText(const TCountProgress& progress);
// A search's progress: "4,194,304 steps, 2.4 s"
std::string SearchProgressText(std::int64_t steps, double elapsedMs);

// The latest progress of a count: put on the counting thread, taken on another.
class TCountProgressBox {
 public:
  void Put(const TCountProgress& progress) {
    const std::lock_guard<std::mutex> hold(lock_);
    latest_ = progress;
    fresh_ = true;
  }
  // The latest progress, if some came since the last call.
  bool Take(TCountProgress& progress) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!fresh_) return false;
    progress = latest_;
    fresh_ = false;
    return true;
  }

 private:
  std::mutex lock_;
  TCountProgress latest_;
  bool fresh_ = false;
};

}  // namespace spandle
