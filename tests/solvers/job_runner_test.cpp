// The long-job runner: results handed back by value on the owner's thread, the one
// stop-or-refuse decision, failures (out of memory, no thread, other errors) reported as
// outcomes, and finishers dropped when the job is abandoned or the runner is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "solvers/jobs/job_runner.h"

namespace spandle {
namespace {

// The owner's queue: what the runner posts waits here until the test runs it.
class TOwnerQueue {
 public:
  TJobRunner::TPoster Poster() {
    return [this](std::function<void()> call) {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
      ready_.notify_all();
    };
  }
  // Runs the next posted call; false when none came within a few seconds.
  bool RunNext() {
    std::function<void()> call;
    {
      std::unique_lock lock(mutex_);
      if (!ready_.wait_for(lock, std::chrono::seconds(10), [this] { return !calls_.empty(); }))
        return false;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    call();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> calls_;
};

// A job that runs until it is asked to stop, reporting as it goes.
int UntilStopped(TSearchControl& control) {
  int pauses = 0;
  while (!control.StopRequested()) {
    control.Report(TBoardrec(3, 3, 'A'), ++pauses);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -pauses;
}

const int kSearch = 1, kCheck = 2;  // two commands, told apart by their addresses

TEST(JobRunner, HandsTheResultBackByValueOnTheOwnersThread) {
  TOwnerQueue queue;
  TJobRunner runner(queue.Poster());
  std::thread::id workerThread, finisherThread;
  TJobResult<std::string> got;
  ASSERT_TRUE(runner.Start<std::string>(
      &kSearch,
      [&](TSearchControl& control) {
        workerThread = std::this_thread::get_id();
        control.Report(TBoardrec(3, 3, 'B'), 7);
        return std::string("done");
      },
      [&](TJobResult<std::string> result) {
        finisherThread = std::this_thread::get_id();
        got = std::move(result);
      }));
  EXPECT_TRUE(runner.Running());
  EXPECT_EQ(runner.Owner(), &kSearch);
  ASSERT_TRUE(queue.RunNext());
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(runner.Owner(), nullptr);
  EXPECT_FALSE(got.Failed());
  EXPECT_EQ(got.value, "done");
  EXPECT_EQ(finisherThread, std::this_thread::get_id());
  EXPECT_NE(workerThread, std::this_thread::get_id());
  // The report the job made is still there to take, once.
  TBoardrec board;
  std::int64_t total = 0;
  ASSERT_TRUE(runner.TakeReport(board, total));
  EXPECT_EQ(total, 7);
  EXPECT_EQ(board, TBoardrec(3, 3, 'B'));
  EXPECT_FALSE(runner.TakeReport(board, total));
}

TEST(JobRunner, AClickStopsTheCommandsOwnJobAndIsRefusedWhileAnotherRuns) {
  TOwnerQueue queue;
  TJobRunner runner(queue.Poster());
  EXPECT_EQ(runner.Click(&kSearch), TJobClick::Start);
  int finished = 0, value = 0;
  ASSERT_TRUE(runner.Start<int>(&kSearch, UntilStopped, [&](TJobResult<int> result) {
    ++finished;
    value = result.value;
  }));
  // A second job never starts beside the first.
  EXPECT_FALSE(runner.Start<int>(&kCheck, UntilStopped, [&](TJobResult<int>) { ++finished; }));
  EXPECT_EQ(runner.Click(&kCheck), TJobClick::Refused);
  EXPECT_FALSE(runner.StopWasRequested());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(runner.Running());
  EXPECT_EQ(runner.Click(&kSearch), TJobClick::Stopped);
  EXPECT_TRUE(runner.StopWasRequested());
  ASSERT_TRUE(queue.RunNext());
  EXPECT_EQ(finished, 1);
  EXPECT_LT(value, 0);  // the job saw the stop and returned
  EXPECT_EQ(runner.Click(&kCheck), TJobClick::Start);
  // The next job starts with the stop request cleared.
  ASSERT_TRUE(runner.Start<int>(
      &kCheck, [](TSearchControl& c) { return c.StopRequested() ? 1 : 2; },
      [&](TJobResult<int> result) { value = result.value; }));
  ASSERT_TRUE(queue.RunNext());
  EXPECT_EQ(value, 2);
}

TEST(JobRunner, FailuresComeBackAsOutcomesWithAMessage) {
  struct Case {
    const char* what;
    std::function<int(TSearchControl&)> job;
    TJobFailure failure;
    std::string message;
  };
  const Case cases[] = {
      {"out of memory", [](TSearchControl&) -> int { throw std::bad_alloc(); },
       TJobFailure::OutOfMemory, kOutOfMemoryMessage},
      {"a helper thread refused",
       [](TSearchControl&) -> int {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       },
       TJobFailure::NoThread, kNoThreadMessage},
      {"another error", [](TSearchControl&) -> int { throw std::runtime_error("bad table"); },
       TJobFailure::Error, "The work ended with an error: bad table"},
      {"not an exception", [](TSearchControl&) -> int { throw 42; }, TJobFailure::Error,
       "The work ended with an unknown error."},
  };
  for (const Case& c : cases) {
    TOwnerQueue queue;
    TJobRunner runner(queue.Poster());
    TJobResult<int> got;
    got.value = 5;
    ASSERT_TRUE(runner.Start<int>(&kSearch, c.job, [&](TJobResult<int> result) {
      got = std::move(result);
    })) << c.what;
    ASSERT_TRUE(queue.RunNext()) << c.what;
    EXPECT_TRUE(got.Failed()) << c.what;
    EXPECT_EQ(got.failure, c.failure) << c.what;
    EXPECT_EQ(got.message, c.message) << c.what;
    EXPECT_EQ(got.value, 0) << c.what;
    EXPECT_FALSE(runner.Running()) << c.what;
  }
}

TEST(JobRunner, AThreadThatCannotStartIsReportedThroughTheFinisher) {
  TOwnerQueue queue;
  TJobRunner runner(queue.Poster(), [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  bool ran = false;
  TJobResult<int> got;
  ASSERT_TRUE(runner.Start<int>(
      &kSearch,
      [&](TSearchControl&) {
        ran = true;
        return 1;
      },
      [&](TJobResult<int> result) { got = std::move(result); }));
  EXPECT_TRUE(runner.Running());  // until the owner has heard of it
  ASSERT_TRUE(queue.RunNext());
  EXPECT_FALSE(ran);
  EXPECT_EQ(got.failure, TJobFailure::NoThread);
  EXPECT_EQ(got.message, kNoThreadMessage);
  EXPECT_FALSE(runner.Running());
}

TEST(JobRunner, AnAbandonedJobsFinisherNeverRuns) {
  TOwnerQueue queue;
  int finished = 0;
  {
    TJobRunner runner(queue.Poster());
    ASSERT_TRUE(runner.Start<int>(&kSearch, UntilStopped, [&](TJobResult<int>) { ++finished; }));
    runner.Abandon();  // stops and waits: the finisher is already queued
    EXPECT_FALSE(runner.Running());
    ASSERT_TRUE(queue.RunNext());
    EXPECT_EQ(finished, 0);
    // The runner takes a new job at once.
    ASSERT_TRUE(runner.Start<int>(&kSearch, UntilStopped, [&](TJobResult<int>) { ++finished; }));
  }
  // The runner is gone: what it handed over runs without touching it.
  ASSERT_TRUE(queue.RunNext());
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace spandle
