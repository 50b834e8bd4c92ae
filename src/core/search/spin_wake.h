// A condition variable whose waiters first spin a little while, with the lock released, before they sleep. The
// read-ahead hands batches on every few tens or hundreds of microseconds on each thread; a thread put to sleep
// and woken for each costs the waker a system call and the sleeper a switch back in, more than the work of a
// small batch. A waiter that spins sees the change (any notify since it began) without either. Spinning is only
// for when every thread of the read-ahead has a core of its own; otherwise the spinners would take the cores of
// those they wait for.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace search {

class SpinWake {
 public:
  // Measured on 15 cores, the save pass over 256 MB for a common word: 110 ms with 50 us, 90 with 200, 87 with
  // 1000 (a thread that waits longer than this sleeps: the waste of a spin is bounded).
  static constexpr std::chrono::microseconds kSpinTime{200};

  // With the lock held, as for a condition variable.
  void notify_one() {
    epoch_.fetch_add(1, std::memory_order_release);
    wake_.notify_one();
  }
  void notify_all() {
    epoch_.fetch_add(1, std::memory_order_release);
    wake_.notify_all();
  }

  // Returns after a notify since the call began, or spuriously, as a condition variable's wait does; `spin`
  // says whether it may spin first.
  void wait(std::unique_lock<std::mutex>& lock, bool spin) {
    const uint32_t seen = epoch_.load(std::memory_order_relaxed);
    if (spin) {
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + kSpinTime;
      bool notified = false;
      for (uint32_t k = 1; !notified; ++k) {
        notified = epoch_.load(std::memory_order_acquire) != seen;
        if (k % 64 == 0 && std::chrono::steady_clock::now() > until) break;
        pause();
      }
      lock.lock();
      if (notified || epoch_.load(std::memory_order_relaxed) != seen) return;
    }
    wake_.wait(lock);
  }

  template <class Predicate>
  void wait(std::unique_lock<std::mutex>& lock, bool spin, Predicate done) {
    while (!done()) wait(lock, spin);
  }

 private:
  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  }

  std::atomic<uint32_t> epoch_{0};
  std::condition_variable wake_;
};

}  // namespace search
