// The selections file written a block at a time on a thread of its own, in order, while the next block is
// filled: the writer of the matches (the read-ahead's sink, the busiest thread of a pass for a common word) then
// spends its time on the paragraphs, not in the system's write. A few blocks wait at most.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "viewer/file_service.h"

namespace viewer {

class BlockWriter {
 public:
  static constexpr size_t kWaitingBlocks = 4;

  // For the file open for writing as `handle`; without a thread to be had, each block is written on the spot.
  BlockWriter(FileService& files, uint16_t handle);
  ~BlockWriter() { finish(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // Writes the first `count` bytes of `block`, which is given up for a block of the same size to fill next.
  void write(std::vector<char>& block, size_t count);

  // Waits until every block is written; false when a write did not take all its bytes (a full disk).
  bool finish();

 private:
  struct Waiting {
    std::vector<char> block;
    size_t count;
  };
  void write_loop();

  FileService& files_;
  uint16_t handle_;
  std::mutex mutex_;
  std::condition_variable wake_;        // the thread: a block waits, or the end
  std::condition_variable written_;     // the filler: a block was written
  std::deque<Waiting> waiting_;
  std::vector<std::vector<char>> spare_;  // written blocks, to be filled again
  bool failed_ = false;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace viewer
