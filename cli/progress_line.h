// The progress line of a long count: written over itself on standard error while that is a
// terminal, once the count has run for a second, and wiped when the count ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "solvers/exact/exact_solver.h"

namespace spandle::cli {

// "Counting Name: layer 13 of 25 (letters), 67,603,900 states, 2.4 s"
std::string ProgressText(const std::string& puzzle, const TCountProgress& progress);

// Takes a search's running total at each of its pauses.
using TSearchProgressSink = std::function<void(std::int64_t total)>;

class TProgressLine {
 public:
  // `enabled`: the stream is a terminal.
  TProgressLine(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}
  // The sink for one puzzle's count (empty when the line is off).
  TCountProgressSink For(const std::string& puzzle);
  // The sink for one puzzle's search, timed from this call (empty when the line is off):
  // "Searching Name: 4,194,304 steps, 2.4 s" once the search has run for a second.
  TSearchProgressSink ForSearch(const std::string& puzzle);
  // Wipes the line if one was written.
  void Clear();

 private:
  void Show(const std::string& text);

  std::FILE* out_;
  bool enabled_;
  bool shown_ = false;
};

}  // namespace spandle::cli
