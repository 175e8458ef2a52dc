// Starting, guarding and joining the helper threads of a count.
#include "solvers/jobs/worker_threads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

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

}  // namespace spandle
