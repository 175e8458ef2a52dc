// The spin lock of a shared layer: exclusive, and a waiter gives its core away, so a holder
// that lost its core gets it back at once instead of at the end of the waiter's time slice.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "solvers/jobs/spin_lock.h"

namespace spandle {
namespace {

TEST(SpinLock, KeepsOthersOutWhileHeld) {
  TSpinLock lock;
  std::int64_t shared = 0;  // not atomic: only the lock keeps the increments apart
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100000; ++i) {
        const std::lock_guard<TSpinLock> hold(lock);
        ++shared;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(shared, 400000);
}

// The time the holder takes to give its core up `giveUps` times while `waiters` threads on
// the same core want the lock it holds.
double HolderMs(TSpinLock& lock, int waiters, int giveUps) {
  std::atomic<bool> done{false};
  std::atomic<int> waiting{0};
  lock.lock();
  std::vector<std::thread> threads;
  for (int t = 0; t < waiters; ++t)
    threads.emplace_back([&] {
      ++waiting;
      while (!done.load()) {
        const std::lock_guard<TSpinLock> hold(lock);
      }
    });
  while (waiting.load() < waiters) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < giveUps; ++i) std::this_thread::yield();
  done = true;
  lock.unlock();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (std::thread& t : threads) t.join();
  return ms;
}

// All threads on one core: the holder gives its core up again and again while waiters want
// the lock. A waiter that only spins keeps the core for its whole time slice each time (some
// milliseconds: a second and more here); one that yields hands it straight back. The same
// with no waiter at all is the measure of what else runs on that core.
TEST(SpinLock, AHolderSharingItsCoreWithWaitersIsNotStalled) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int core = 0;
  while (!CPU_ISSET(core, &all)) ++core;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(core, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);  // threads made now inherit it
  constexpr int kGiveUps = 200;
  TSpinLock lock;
  const double alone = HolderMs(lock, 0, kGiveUps);
  const double waited = HolderMs(lock, 3, kGiveUps);
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_LT(waited, alone + 100.0) << "alone " << alone << " ms";
}

}  // namespace
}  // namespace spandle
