// Starting, guarding and joining the helper threads of a count.
#include "solvers/jobs/worker_threads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace spandle {

void RunOnWorkers(int n, const std::function<void(int)>& work, std::atomic<bool>& stop) {
  std::mutex failing;
  std::exception_ptr failure;
  const auto guarded = [&](int w) {
    try {
      work(w);
    } catch (...) {
      stop = true;
      const std::lock_guard<std::mutex> hold(failing);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  try {
    threads.reserve(static_cast<size_t>(std::max(0, n - 1)));
    for (int w = 1; w < n; ++w) threads.emplace_back(guarded, w);
  } catch (const std::exception&) {
    // No room for another thread (or for the list of them): fewer workers share the work.
  }
  guarded(0);
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

}  // namespace spandle
