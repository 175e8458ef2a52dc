// The helper threads of a count: every worker runs, and a worker that runs out of memory
// stops the others and hands its failure to the caller instead of ending the program.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <new>
#include <set>

#include "solvers/exact/exact_layered.h"
#include "solvers/jobs/worker_threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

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

#if defined(__linux__)
// A count on a machine shared out by taskset or a container runs as many threads as it has
// cores there, not as the hardware has.
TEST(WorkerThreads, ACountRunsOneThreadPerCoreItMayUse) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const int cores = UsableCores();
  const int workers = LayerWorkers(0);
  ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
  EXPECT_EQ(cores, 1);
  EXPECT_EQ(workers, 1);
  EXPECT_EQ(LayerWorkers(3), 3);  // asked for: as asked
  EXPECT_GE(UsableCores(), 1);
}
#endif

}  // namespace
}  // namespace spandle
