// The progress line of a long count: written over itself on standard error while that is a
// terminal, once the count has run for a second, and wiped when the count ends.
#pragma once

#include <cstdio>
#include <string>

#include "solvers/exact_solver.h"

namespace spandle::cli {

// "Counting Name: layer 13 of 25 (letters), 67,603,900 states, 2.4 s"
std::string ProgressText(const std::string& puzzle, const TCountProgress& progress);

class TProgressLine {
 public:
  // `enabled`: the stream is a terminal.
  TProgressLine(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}
  // The sink for one puzzle's count (empty when the line is off).
  TCountProgressSink For(const std::string& puzzle);
  // Wipes the line if one was written.
  void Clear();

 private:
  std::FILE* out_;
  bool enabled_;
  bool shown_ = false;
};

}  // namespace spandle::cli
