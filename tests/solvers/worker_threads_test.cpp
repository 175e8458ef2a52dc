// The helper threads of a count: every worker runs, and a worker that runs out of memory
// stops the others and hands its failure to the caller instead of ending the program.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <new>
#include <set>

#include "solvers/jobs/worker_threads.h"

namespace spandle {
namespace {

TEST(WorkerThreads, EveryWorkerRunsOnceAndAllEndBeforeTheCallReturns) {
  std::atomic<bool> stop{false};
  std::mutex m;
  std::set<int> seen;
  std::atomic<int> running{0};
  RunOnWorkers(
      6,
      [&](int w) {
        ++running;
        const std::lock_guard<std::mutex> hold(m);
        seen.insert(w);
      },
      stop);
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(running.load(), 6);
  EXPECT_FALSE(stop.load());
}

TEST(WorkerThreads, AFailingWorkerStopsTheOthersAndItsFailureReachesTheCaller) {
  for (const int failing : {0, 3}) {
    SCOPED_TRACE("worker " + std::to_string(failing) + " fails");
    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};
    EXPECT_THROW(RunOnWorkers(
                     5,
                     [&](int w) {
                       if (w == failing) throw std::bad_alloc();
                       // The others work until told to stop.
                       while (!stop.load()) {
                       }
                       ++finished;
                     },
                     stop),
                 std::bad_alloc);
    EXPECT_TRUE(stop.load());
    EXPECT_EQ(finished.load(), 4);  // every other worker had ended when the failure came back
  }
}

}  // namespace
}  // namespace spandle
