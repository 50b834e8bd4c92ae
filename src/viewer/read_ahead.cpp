// The read-ahead of the save pass (see read_ahead.h). One thread fills the batches in turn; converting threads
// take paragraphs of the oldest filled batch in small runs under one lock, with buffers of their own; the pass
// takes the batches in the same turn and helps converting when it has to wait and few threads convert.
#include "viewer/read_ahead.h"

#include <algorithm>
#include <cstring>
#ifdef __linux__
#include <sched.h>
#endif

#include "viewer/convert.h"
#include "viewer/viewer_state.h"

namespace viewer {
namespace {

constexpr uint32_t kRunParagraphs = 64;  // paragraphs a converting thread takes at a time
constexpr unsigned kMostWorkers = 16;

}  // namespace

unsigned ahead_workers() {
  unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
  // The cores this process may run on (taskset), when fewer than the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::min<unsigned>(cores, CPU_COUNT(&set));
#endif
  if (cores <= 1) return 0;
  return std::min(cores - 1, kMostWorkers);
}

ReadAhead::ReadAhead(unsigned workers) : threaded_(workers > 0), own_codes_(kCodeBufferBytes) {
  if (!threaded_) return;
  threads_.emplace_back([this] { read_loop(); });
  for (unsigned k = 0; k < workers; ++k) threads_.emplace_back([this] { work_loop(); });
}

ReadAhead::~ReadAhead() { finish(); }

void ReadAhead::finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  reader_wake_.notify_all();
  workers_wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

void ReadAhead::fill(AheadBatch& b, InputStream& stream, const MatchRule& rule) {
  b.starts.clear();
  b.file_end = false;
  b.rule = rule;
  uint32_t used = 0;
  while (used <= kAheadTextBytes && b.starts.size() < kAheadParagraphs) {
    const uint32_t consumed = read_paragraph(stream, b.text.data() + used);
    if (consumed == 0) {
      b.file_end = true;
      break;
    }
    b.starts.push_back(used);
    used += consumed + 1;
  }
  b.matched.assign(b.starts.size(), 0);
  b.next = 0;
  b.done = 0;
}

void ReadAhead::convert_run(AheadBatch& b, uint32_t first, uint32_t end, std::vector<uint8_t>& codes) {
  for (uint32_t k = first; k < end; ++k) {
    const uint32_t n = convert_text(b.text.data() + b.starts[k], b.rule.format, codes.data());
    b.matched[k] = codes_match(b.rule.mode, CodeSpan{codes.data(), n}, b.rule.pattern);
  }
}

// Converts one run of the oldest filled batch that has paragraphs left; false when there is none. Called and
// returns with the lock held.
bool ReadAhead::convert_some(std::unique_lock<std::mutex>& lock, std::vector<uint8_t>& codes) {
  for (int k = 0; k < kAheadBatches; ++k) {
    AheadBatch& b = batches_[(head_ + k) % kAheadBatches];
    if (b.state != BatchState::kFilled || b.next >= b.starts.size()) continue;
    const uint32_t first = b.next;
    const uint32_t end = std::min<uint32_t>(static_cast<uint32_t>(b.starts.size()), first + kRunParagraphs);
    b.next = end;
    lock.unlock();
    convert_run(b, first, end, codes);
    lock.lock();
    b.done += end - first;
    if (b.done == b.starts.size()) {
      b.state = BatchState::kReady;
      pass_wake_.notify_all();
    }
    return true;
  }
  return false;
}

void ReadAhead::read_loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    reader_wake_.wait(lock, [&] {
      return stopping_ || (reading_ && batches_[fill_at_].state == BatchState::kEmpty);
    });
    if (stopping_) return;
    AheadBatch& b = batches_[fill_at_];
    InputStream& stream = *stream_;
    const MatchRule rule = rule_;
    lock.unlock();
    fill(b, stream, rule);
    lock.lock();
    fill_at_ = (fill_at_ + 1) % kAheadBatches;
    if (b.file_end) reading_ = false;  // the stream is left alone until the pass starts on the next file
    if (b.starts.empty()) {
      b.state = BatchState::kReady;
      pass_wake_.notify_all();
    } else {
      b.state = BatchState::kFilled;
      workers_wake_.notify_all();
      pass_wake_.notify_all();  // a pass waiting for it may help converting
    }
  }
}

void ReadAhead::work_loop() {
  std::vector<uint8_t> codes(kCodeBufferBytes);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (!convert_some(lock, codes)) workers_wake_.wait(lock);
  }
}

const uint8_t* ReadAhead::next(InputStream& stream, const MatchRule& rule, bool* matched) {
  for (;;) {
    AheadBatch& b = batches_[head_];
    if (!threaded_) {
      if (b.state == BatchState::kEmpty) {
        fill(b, stream, rule);
        convert_run(b, 0, static_cast<uint32_t>(b.starts.size()), own_codes_);
        b.state = BatchState::kReady;
        taken_ = 0;
      }
    } else {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!started_) {  // a new file: the reading thread starts on it
        started_ = true;
        stream_ = &stream;
        rule_ = rule;
        reading_ = true;
        reader_wake_.notify_all();
      }
      while (b.state != BatchState::kReady) {
        // With few converting threads the pass converts too; with many it keeps to its own work.
        if (threads_.size() > 2 || !convert_some(lock, own_codes_)) pass_wake_.wait(lock);
      }
    }
    if (taken_ < b.starts.size()) {
      *matched = b.matched[taken_] != 0;
      return b.text.data() + b.starts[taken_++];
    }
    // This batch is used up: it goes back to the reading thread, and the pass goes on to the next one.
    const bool file_end = b.file_end;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      b.state = BatchState::kEmpty;
      head_ = (head_ + 1) % kAheadBatches;
      taken_ = 0;
      if (file_end) started_ = false;
    }
    reader_wake_.notify_all();
    if (file_end) return nullptr;
  }
}

}  // namespace viewer
