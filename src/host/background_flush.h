// Forcing a file that is being written to the disk in the background. A file that replaces another is made
// durable before it takes the old one's place; for a large file (a selections file of a whole collection) that
// last flush would cost as long as the pass that wrote it. Flushing every kFlushEvery bytes on a thread of its
// own while the writing goes on leaves the close only the last piece to wait for.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace host {

constexpr uint64_t kFlushEvery = 4u << 20;

class BackgroundFlush {
 public:
  BackgroundFlush() = default;
  ~BackgroundFlush() { finish(); }
  BackgroundFlush(const BackgroundFlush&) = delete;
  BackgroundFlush& operator=(const BackgroundFlush&) = delete;

  // After `count` more bytes were written to `fd`: starts a flush of it once kFlushEvery bytes are waiting and
  // none is in progress.
  void wrote(int fd, size_t count);

  // Waits for the flush in progress; false when a flush failed (the data may not be on the disk).
  bool finish();

 private:
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> failed_{false};
  uint64_t waiting_ = 0;  // bytes written since the last flush began
};

}  // namespace host
