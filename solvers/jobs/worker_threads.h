// The helper threads of a long count: work shared among several threads that all end before
// the count goes on, so that nothing a helper does can end the program.
#pragma once

#include <atomic>
#include <functional>

namespace spandle {

// Runs `work(0)` on this thread and `work(1)` .. `work(n - 1)` on threads of their own, and
// waits for them all. The work must share itself out as it goes (take the next part from a
// common counter), for a thread the system refuses leaves its share to the others. A worker
// that throws (out of memory) sets `stop`, which the others must watch, and its exception is
// thrown here once all have ended, never on a thread of its own.
void RunOnWorkers(int n, const std::function<void(int)>& work, std::atomic<bool>& stop);

// The cores this program may run on: those its CPU affinity allows (taskset, a container's
// share), else the hardware's threads; at least 1.
int UsableCores();

}  // namespace spandle
