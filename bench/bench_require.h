// What a benchmark's set-up relies on: when it does not hold, the figures would mean nothing,
// so the run ends with a message.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace spandle {

inline void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what);
    std::abort();
  }
}

}  // namespace spandle
