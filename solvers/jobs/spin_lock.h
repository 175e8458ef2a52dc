// TSpinLock: a lock for the parts of a shared layer. A part is held for a few table
// insertions, far shorter than a sleep and a wake; each lock has a cache line of its own. A waiter
// spins a little, then yields its core: on a busy machine the holder may have lost its own core,
// and a waiter that only spun would keep it from running again until the waiter's time slice ran
// out.
#pragma once

#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace spandle {

struct alignas(64) TSpinLock {
  // Spins before each yield: a few microseconds, longer than one insertion takes.
  static constexpr int kSpinsBeforeYield = 64;

  std::atomic<bool> held{false};
  void lock() {
    int spins = 0;
    while (held.exchange(true, std::memory_order_acquire))
      while (held.load(std::memory_order_relaxed)) {
        if (++spins < kSpinsBeforeYield) {
          Relax();
        } else {
          spins = 0;
          std::this_thread::yield();
        }
      }
  }
  void unlock() { held.store(false, std::memory_order_release); }

 private:
  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  }
};

}  // namespace spandle
