// TSearchRunner: runs one search at a time on a worker thread. The search reports to it and
// polls it for the stop request; the window reads the latest report from its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "puzzle/board.h"
#include "solvers/search_control.h"

namespace spandle {

class TSearchRunner final : public TSearchControl {
 public:
  ~TSearchRunner() override;

  // Starts `job` on a new thread. The job gets this runner as its search control.
  void Start(std::function<void(TSearchControl&)> job);
  bool Running() const { return thread_.joinable(); }
  // The job has returned; Join then does not wait.
  bool Finished() const { return finished_.load(); }
  void RequestStop() { stop_.store(true); }
  bool StopWasRequested() const { return stop_.load(); }
  // Waits for the job to return.
  void Join();

  // The latest board and total, if one came since the last call. Each call also asks the search
  // for the next board, which it hands over at its next pause.
  bool TakeReport(TBoardrec& board, std::int64_t& total);

  // Called by the search on its thread.
  void Report(const TBoardrec& board, std::int64_t total) override;
  bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  // The search pauses far more often than the window looks (the recursive search at every
  // step): it copies its board only when the window has asked for one since the last copy.
  std::atomic<bool> wanted_{true};
  std::mutex mutex_;
  TBoardrec board_;
  std::int64_t total_ = 0;
  bool fresh_ = false;
};

}  // namespace spandle
