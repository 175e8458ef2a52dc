// A search control that passes reports and stop requests through to another one, and also
// asks to stop once the search has spent a budget of nodes.
#pragma once

#include <cstdint>
#include <limits>

#include "solvers/jobs/search_control.h"

namespace spandle {

class TBudgetControl final : public TSearchControl {
 public:
  explicit TBudgetControl(TSearchControl& outer) : outer_(outer) {}

  // Stop requests from the budget start once `total` nodes are reported.
  void SetBudget(std::int64_t total) { budget_ = total; }
  void Unlimited() { budget_ = std::numeric_limits<std::int64_t>::max(); }
  // The outer control asked to stop: the whole count ends.
  bool OuterStopped() const { return outerStopped_; }

  void Report(const TBoardrec& board, std::int64_t total) override {
    total_ = total;
    outer_.Report(board, total);
  }
  bool StopRequested() override {
    if (outer_.StopRequested()) outerStopped_ = true;
    return outerStopped_ || total_ >= budget_;
  }

 private:
  TSearchControl& outer_;
  std::int64_t budget_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t total_ = 0;
  bool outerStopped_ = false;
};

}  // namespace spandle
