// The worker thread of the long jobs, the hand-over of their progress, and the hand-back of
// their result or of the failure that ended them.
#include "solvers/jobs/job_runner.h"

#include <exception>
#include <new>
#include <system_error>

namespace spandle {

TJobFailure RunGuarded(const std::function<void()>& work, std::string& message) {
  try {
    work();
    return TJobFailure::None;
  } catch (const std::bad_alloc&) {
    message = kOutOfMemoryMessage;
    return TJobFailure::OutOfMemory;
  } catch (const std::system_error&) {
    // What the standard library throws when the system refuses a thread (a count's helpers).
    message = kNoThreadMessage;
    return TJobFailure::NoThread;
  } catch (const std::exception& e) {
    message = std::string("The work ended with an error: ") + e.what();
    return TJobFailure::Error;
  } catch (...) {
    message = "The work ended with an unknown error.";
    return TJobFailure::Error;
  }
}

TJobRunner::TJobRunner(TPoster post, TSpawner spawn)
    : post_(std::move(post)), spawn_(std::move(spawn)) {}

TJobRunner::~TJobRunner() { Abandon(); }

TJobClick TJobRunner::Click(const void* owner) {
  if (!running_) return TJobClick::Start;
  if (owner != owner_) return TJobClick::Refused;
  RequestStop();
  return TJobClick::Stopped;
}

void TJobRunner::Abandon() {
  stop_.store(true);
  Join();
  // A finisher already handed over sees another serial and does nothing.
  ++shared_->serial;
  running_ = false;
  owner_ = nullptr;
}

void TJobRunner::Join() {
  if (thread_.joinable()) thread_.join();
}

bool TJobRunner::Launch(const void* owner, std::function<void()> work,
                        const std::function<void(TJobFailure, std::string)>& fail,
                        std::function<void()> deliver) {
  if (running_) return false;
  Join();
  stop_.store(false);
  {
    std::lock_guard lock(mutex_);
    fresh_ = false;
    total_ = 0;
  }
  wanted_.store(true);
  const unsigned serial = ++shared_->serial;
  // Runs on the owner's thread once the job has returned. It checks the serial before it
  // touches the runner, which may be gone by then (its destructor bumps the serial).
  std::function<void()> end = [this, shared = shared_, serial, deliver = std::move(deliver)] {
    if (shared->serial.load() != serial) return;
    Join();
    running_ = false;
    owner_ = nullptr;
    deliver();
  };
  running_ = true;
  owner_ = owner;
  auto body = [this, work = std::move(work), fail, end] {
    std::string message;
    const TJobFailure failure = RunGuarded(work, message);
    if (failure != TJobFailure::None) fail(failure, std::move(message));
    try {
      post_(end);
    } catch (...) {
      // Nothing is left to tell the owner with: the job's own memory has been given back by now,
      // so this is not expected to happen.
    }
  };
  try {
    try {
      thread_ = spawn_ ? spawn_(std::move(body)) : std::thread(std::move(body));
    } catch (const std::system_error&) {
      fail(TJobFailure::NoThread, kNoThreadMessage);
      post_(end);
    } catch (const std::bad_alloc&) {
      fail(TJobFailure::OutOfMemory, kOutOfMemoryMessage);
      post_(end);
    }
  } catch (...) {
    // Not even the failure could be handed over: nothing was started.
    running_ = false;
    owner_ = nullptr;
    return false;
  }
  return true;
}

bool TJobRunner::TakeReport(TBoardrec& board, std::int64_t& total) {
  std::lock_guard lock(mutex_);
  wanted_.store(true, std::memory_order_relaxed);
  if (!fresh_) return false;
  board = board_;
  total = total_;
  fresh_ = false;
  return true;
}

void TJobRunner::Report(const TBoardrec& board, std::int64_t total) {
  if (!wanted_.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(mutex_);
  board_ = board;
  total_ = total;
  fresh_ = true;
  wanted_.store(false, std::memory_order_relaxed);
}

}  // namespace spandle
