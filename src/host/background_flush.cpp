/*
 * Counts written bytes on the writer's thread and hands each due fdatasync to a helper thread, one
 * at a time; a failure stays recorded and finish reports it.
 */
#include "host/background_flush.h"

#include <unistd.h>

#include <system_error>

namespace host {

void BackgroundFlush::wrote(int fd, size_t count) {
  waiting_ += count;
  if (waiting_ < kFlushEvery || running_.load(std::memory_order_acquire)) return;
  // A finished thread is still joinable, and assigning over a joinable thread ends the process.
  if (thread_.joinable()) thread_.join();
  waiting_ = 0;
  // Set before the thread starts, or it could overwrite the thread's own false and block later
  // flushes.
  running_.store(true, std::memory_order_release);
  try {
    thread_ = std::thread([this, fd] {
      if (fdatasync(fd) != 0) failed_.store(true, std::memory_order_release);
      running_.store(false, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    running_.store(false, std::memory_order_release);  // no thread to be had: the close flushes it all
  }
}

bool BackgroundFlush::finish() {
  if (thread_.joinable()) thread_.join();
  return !failed_.load(std::memory_order_acquire);
}

}  // namespace host
