// The worker thread of the searches and the hand-over of their progress.
#include "search_runner.h"

namespace spandle {

TSearchRunner::~TSearchRunner() {
  // A std::thread destroyed while joinable ends the program, so the job is asked to stop and then
  // waited for.
  RequestStop();
  Join();
}

void TSearchRunner::Start(std::function<void(TSearchControl&)> job) {
  // The previous job has to be over before its flags and report are reset, and before thread_ is
  // assigned.
  Join();
  stop_.store(false);
  finished_.store(false);
  {
    std::lock_guard lock(mutex_);
    fresh_ = false;
    total_ = 0;
  }
  thread_ = std::thread([this, job = std::move(job)] {
    job(*this);
    finished_.store(true);
  });
}

void TSearchRunner::Join() {
  if (thread_.joinable()) thread_.join();
}

bool TSearchRunner::TakeReport(TBoardrec& board, std::int64_t& total) {
  std::lock_guard lock(mutex_);
  wanted_.store(true, std::memory_order_relaxed);
  if (!fresh_) return false;
  board = board_;
  total = total_;
  fresh_ = false;
  return true;
}

void TSearchRunner::Report(const TBoardrec& board, std::int64_t total) {
  // Tested without the lock, so an unwanted report costs one atomic read; a copy clears the
  // request until TakeReport sets it again.
  if (!wanted_.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(mutex_);
  board_ = board;
  total_ = total;
  fresh_ = true;
  wanted_.store(false, std::memory_order_relaxed);
}

}  // namespace spandle
