// The read-ahead of the save pass (see read_ahead.h). Workers take paragraphs of the batch being converted in
// small runs under one lock and convert them with buffers of their own; the pass helps while it waits.
#include "viewer/read_ahead.h"

#include <algorithm>
#include <cstring>
#ifdef __linux__
#include <sched.h>
#endif

#include "viewer/convert.h"
#include "viewer/paragraph.h"
#include "viewer/viewer_state.h"

namespace viewer {
namespace {

constexpr uint32_t kRunParagraphs = 64;  // paragraphs a worker takes at a time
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

ReadAhead::ReadAhead(unsigned workers) : own_codes_(kCodeBufferBytes) {
  for (unsigned k = 0; k < workers; ++k) threads_.emplace_back([this] { work(); });
}

ReadAhead::~ReadAhead() {
  for (AheadBatch& b : batches_) wait(b);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : threads_) t.join();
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

void ReadAhead::start(AheadBatch& b) {
  if (b.starts.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    working_ = &b;
  }
  work_ready_.notify_all();
}

// Converts one run of the batch, if any is left; the caller holds no lock.
void ReadAhead::convert_some(AheadBatch& b, std::vector<uint8_t>& codes) {
  uint32_t first, end;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto size = static_cast<uint32_t>(b.starts.size());
    if (working_ != &b || b.next >= size) return;
    first = b.next;
    end = std::min(size, first + kRunParagraphs);
    b.next = end;
  }
  for (uint32_t k = first; k < end; ++k) {
    const uint32_t n = convert_text(b.text.data() + b.starts[k], b.rule.format, codes.data());
    b.matched[k] = codes_match(b.rule.mode, CodeSpan{codes.data(), n}, b.rule.pattern);
  }
  bool finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    b.done += end - first;
    finished = b.done == b.starts.size();
    if (finished) working_ = nullptr;
  }
  if (finished) work_done_.notify_all();
}

void ReadAhead::wait(AheadBatch& b) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (working_ != &b) return;
      // With several workers the pass keeps to its own work, which is then the slower part; with one it helps.
      if (threads_.size() > 1 || b.next >= b.starts.size()) {
        work_done_.wait(lock, [&] { return working_ != &b; });
        return;
      }
    }
    convert_some(b, own_codes_);
  }
}

void ReadAhead::work() {
  std::vector<uint8_t> codes(kCodeBufferBytes);
  for (;;) {
    AheadBatch* b;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_ready_.wait(lock, [&] {
        return stopping_ || (working_ != nullptr && working_->next < working_->starts.size());
      });
      if (stopping_) return;
      b = working_;
    }
    convert_some(*b, codes);
  }
}

const uint8_t* ReadAhead::next(InputStream& stream, const MatchRule& rule, bool* matched) {
  for (;;) {
    AheadBatch& current = batches_[current_];
    AheadBatch& other = batches_[1 - current_];
    if (!current_ready_) {
      fill(current, stream, rule);
      start(current);
      wait(current);
      current_ready_ = true;
      taken_ = 0;
      if (!current.file_end) {
        fill(other, stream, rule);
        start(other);
        other_started_ = true;
      }
    }
    if (taken_ < current.starts.size()) {
      *matched = current.matched[taken_] != 0;
      return current.text.data() + current.starts[taken_++];
    }
    if (!other_started_) {  // the batch that reached the end of the file is used up
      current_ready_ = false;
      return nullptr;
    }
    // On to the other batch, and start reading the one after it.
    wait(other);
    current_ = 1 - current_;
    taken_ = 0;
    other_started_ = false;
    if (!other.file_end) {
      fill(current, stream, rule);
      start(current);
      other_started_ = true;
    }
  }
}

}  // namespace viewer
