// A search control that passes reports and stop requests through to another one, and remembers
// whether that one asked to stop: a count that stops a search turn of its own still tells the
// two apart.
#pragma once

#include <cstdint>

#include "solvers/jobs/search_control.h"

namespace spandle {

class TStopTracker final : public TSearchControl {
 public:
  explicit TStopTracker(TSearchControl& outer) : outer_(outer) {}

  // The outer control asked to stop: the whole count ends.
  bool OuterStopped() const { return outerStopped_; }

  void Report(const TBoardrec& board, std::int64_t total) override { outer_.Report(board, total); }
  bool StopRequested() override {
    if (outer_.StopRequested()) outerStopped_ = true;
    return outerStopped_;
  }

 private:
  TSearchControl& outer_;
  bool outerStopped_ = false;
};

}  // namespace spandle
