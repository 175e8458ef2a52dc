// A steady-clock stopwatch for the searches' reported times.
#pragma once

#include <chrono>

namespace spandle {

class TStopwatch {
 public:
  double Milliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace spandle
