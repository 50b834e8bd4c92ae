// The selections file's blocks written in order on a thread of their own (see block_writer.h).
#include "viewer/block_writer.h"

#include <system_error>
#include <utility>

namespace viewer {

// Hands filled blocks through a bounded queue to one writing thread, which passes the emptied
// buffers back for reuse. While that thread runs, the mutex guards the queue, the spares and both
// flags. A failed write is remembered, not retried, and later blocks are still written.
BlockWriter::BlockWriter(FileService& files, uint16_t handle) : files_(files), handle_(handle) {
  try {
    thread_ = std::thread([this] { write_loop(); });
  } catch (const std::system_error&) {
  }
}

void BlockWriter::write(std::vector<char>& block, size_t count) {
  if (!thread_.joinable()) {
    if (count > 0 && !files_.write(handle_, block.data(), static_cast<uint32_t>(count))) failed_ = true;
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // The block being written has left the queue, so with four waiting up to five are held.
  written_.wait(lock, [&] { return waiting_.size() < kWaitingBlocks; });
  const size_t size = block.size();
  waiting_.push_back({std::move(block), count});
  if (spare_.empty()) {
    block.assign(size, 0);
  } else {
    block = std::move(spare_.back());
    spare_.pop_back();
  }
  wake_.notify_one();
}

void BlockWriter::write_loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return ending_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // ending, and all written
    Waiting w = std::move(waiting_.front());
    waiting_.pop_front();
    // Unlocked during the slow file call so that write() can go on queueing.
    lock.unlock();
    const bool ok = w.count == 0 || files_.write(handle_, w.block.data(), static_cast<uint32_t>(w.count));
    lock.lock();
    if (!ok) failed_ = true;
    spare_.push_back(std::move(w.block));
    written_.notify_all();
  }
}

bool BlockWriter::finish() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
      wake_.notify_one();
    }
    // Once joined, a second finish(), such as the destructor's, goes straight to the result.
    thread_.join();
  }
  return !failed_;
}

}  // namespace viewer
