// The bridge between a running search and whoever started it: progress reports, and the
// stop request, at the points where the search pauses.
#pragma once

#include <cstdint>

#include "puzzle/board.h"

namespace spandle {

class TSearchControl {
 public:
  virtual ~TSearchControl() = default;
  // The board the search has reached and its running total (orderings, TryPlace calls, or
  // nodes, by search). Called at every pause point, just before StopRequested.
  virtual void Report(const TBoardrec& board, std::int64_t total) = 0;
  // Whether the search should end now.
  virtual bool StopRequested() = 0;
};

// A control that reports nowhere and never stops.
class TNoControl final : public TSearchControl {
 public:
  void Report(const TBoardrec&, std::int64_t) override {}
  bool StopRequested() override { return false; }
};

}  // namespace spandle
