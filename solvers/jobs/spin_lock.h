// TSpinLock: a lock for the parts of a shared layer. A part is held for one table insertion,
// far shorter than a sleep and a wake; each lock has a cache line of its own.
#pragma once

#include <atomic>

namespace spandle {

struct alignas(64) TSpinLock {
  std::atomic<bool> held{false};
  void lock() {
    while (held.exchange(true, std::memory_order_acquire))
      while (held.load(std::memory_order_relaxed)) {
      }
  }
  void unlock() { held.store(false, std::memory_order_release); }
};

}  // namespace spandle
