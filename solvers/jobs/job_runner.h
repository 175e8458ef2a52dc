// TJobRunner: runs one long job at a time (a search, a count, a generation) on a worker thread.
// The job reports to it and polls it for the stop request; its result comes back by value to a
// finisher that runs on the thread that owns the runner, through the owner's own queue.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "puzzle/board.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

// Why a job ended without its result.
enum class TJobFailure {
  None,
  OutOfMemory,  // the job ran out of memory
  NoThread,     // no thread could be started for it
  Error,        // it failed in another way; the message says how
};

inline constexpr const char* kOutOfMemoryMessage =
    "There was not enough memory to finish. Nothing was changed.";
inline constexpr const char* kNoThreadMessage =
    "The work could not be started: the system refused another thread.";

// What the finisher receives: the job's value, or the failure that ended it (and then a message
// for the user).
template <class R>
struct TJobResult {
  R value{};
  TJobFailure failure = TJobFailure::None;
  std::string message;
  bool Failed() const { return failure != TJobFailure::None; }
};

// Runs `work`, turning an exception it throws into a failure and its message.
TJobFailure RunGuarded(const std::function<void()>& work, std::string& message);

// What a click on a job's command does.
enum class TJobClick {
  Start,    // nothing runs: the command may start its job
  Stopped,  // the command's own job runs: it has been asked to stop
  Refused,  // another command's job runs: the click does nothing
};

class TJobRunner final : public TSearchControl {
 public:
  // Hands a callable to the owner's thread, to be run there later (a queued call). A callable
  // handed over after the runner is gone must be dropped, or may run: it then does nothing.
  using TPoster = std::function<void(std::function<void()>)>;
  // Starts a thread that runs the function; throws std::system_error when it cannot.
  using TSpawner = std::function<std::thread(std::function<void()>)>;

  explicit TJobRunner(TPoster post, TSpawner spawn = {});
  // Stops a running job and waits for it; its finisher never runs.
  ~TJobRunner() override;
  TJobRunner(const TJobRunner&) = delete;
  TJobRunner& operator=(const TJobRunner&) = delete;

  // Everything below but Report and StopRequested is called on the owner's thread.

  // Replaces how threads are started (the tests make it fail); for the jobs started after.
  void SetSpawner(TSpawner spawn) { spawn_ = std::move(spawn); }

  // Starts `job` on its own thread for the command `owner`, unless a job runs (then false and
  // nothing happens). `finish` later runs on the owner's thread with the job's value, or with
  // the failure that ended it: out of memory, no thread, or another exception.
  template <class R>
  bool Start(const void* owner, std::function<R(TSearchControl&)> job,
             std::function<void(TJobResult<R>)> finish);

  // The one decision for a command's click while jobs run: stop the job if it is the
  // command's own, refuse if another command's job runs.
  TJobClick Click(const void* owner);

  // A job has started and its finisher has not yet run.
  bool Running() const { return running_; }
  const void* Owner() const { return running_ ? owner_ : nullptr; }
  void RequestStop() { stop_.store(true); }
  bool StopWasRequested() const { return stop_.load(); }
  // Stops the running job and waits for it; its finisher never runs.
  void Abandon();

  // The latest board and total, if one came since the last call. Each call also asks the job
  // for the next board, which it hands over at its next pause.
  bool TakeReport(TBoardrec& board, std::int64_t& total);

  // Called by the job on its thread.
  void Report(const TBoardrec& board, std::int64_t total) override;
  bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }

 private:
  // What a handed-over finisher may still reach once the runner is gone.
  struct TShared {
    std::atomic<unsigned> serial{0};  // the job whose finisher may run; bumped to drop one
  };

  // Starts `work` (run guarded on the new thread; a failure goes to `fail`) and then has
  // `deliver` run on the owner's thread.
  bool Launch(const void* owner, std::function<void()> work,
              const std::function<void(TJobFailure, std::string)>& fail,
              std::function<void()> deliver);
  void Join();

  TPoster post_;
  TSpawner spawn_;
  std::shared_ptr<TShared> shared_ = std::make_shared<TShared>();
  std::thread thread_;
  bool running_ = false;
  const void* owner_ = nullptr;
  std::atomic<bool> stop_{false};

  // The job pauses far more often than the owner looks (the recursive search at every step):
  // it copies its board only when the owner has asked for one since the last copy.
  std::atomic<bool> wanted_{true};
  std::mutex mutex_;
  TBoardrec board_;
  std::int64_t total_ = 0;
  bool fresh_ = false;
};

template <class R>
bool TJobRunner::Start(const void* owner, std::function<R(TSearchControl&)> job,
                       std::function<void(TJobResult<R>)> finish) {
  if (running_) return false;
  // The result lives here until the finisher takes it; the worker writes it, the finisher
  // reads it after the worker has ended.
  auto result = std::make_shared<TJobResult<R>>();
  return Launch(
      owner, [this, result, job = std::move(job)] { result->value = job(*this); },
      [result](TJobFailure failure, std::string message) {
        result->value = R{};
        result->failure = failure;
        result->message = std::move(message);
      },
      [result, finish = std::move(finish)] { finish(std::move(*result)); });
}

}  // namespace spandle
