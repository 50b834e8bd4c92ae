// The read-ahead of the save pass (see read_ahead.h). One thread fills the batches in turn; converting threads
// take paragraphs of the oldest filled batch in small runs under one lock, with buffers of their own; the pass
// takes the batches in the same turn and helps converting when it has to wait and few threads convert.
#include "viewer/read_ahead.h"

#include <algorithm>
#include <cstring>
#include <system_error>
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
  try {
    threads_.emplace_back([this] { read_loop(); });
    for (unsigned k = 0; k < workers; ++k) threads_.emplace_back([this] { work_loop(); });
  } catch (const std::system_error&) {
    // No threads to be had: the pass reads and converts by itself.
    finish();
    stopping_ = false;
    threaded_ = false;
  }
}

ReadAhead::~ReadAhead() { finish(); }

void ReadAhead::begin(InputStream& stream, const MatchRule& rule) {
  if (!threaded_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!started_) start_reading(stream, rule);
}

void ReadAhead::start_reading(InputStream& stream, const MatchRule& rule) {
  started_ = true;
  stream_ = &stream;
  rule_ = rule;
  reading_ = true;
  batch_paragraphs_ = kFirstBatchParagraphs;
  reader_wake_.notify_all();
}

void ReadAhead::pause() {
  if (!threaded_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  paused_ = true;
  pass_wake_.wait(lock, [&] { return !filling_; });
}

void ReadAhead::resume() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!paused_) return;
    paused_ = false;
  }
  reader_wake_.notify_all();
}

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

void ReadAhead::fill(AheadBatch& b, InputStream& stream, const MatchRule& rule, uint32_t most) {
  b.starts.clear();
  b.positions.clear();
  b.lengths.clear();
  b.file_end = false;
  b.rule = rule;
  uint32_t used = 0;
  while (used <= kAheadTextBytes && b.starts.size() < most) {
    const uint64_t position = stream_position(stream);
    const uint32_t consumed = read_paragraph(stream, b.text.data() + used);
    if (consumed == 0) {
      b.file_end = true;
      break;
    }
    b.positions.push_back(position);
    b.lengths.push_back(consumed);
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
      return stopping_ || (reading_ && !paused_ && batches_[fill_at_].state == BatchState::kEmpty);
    });
    if (stopping_) return;
    filling_ = true;
    AheadBatch& b = batches_[fill_at_];
    InputStream& stream = *stream_;
    const MatchRule rule = rule_;
    const uint32_t most = batch_paragraphs_;
    batch_paragraphs_ = std::min(kAheadParagraphs, 2 * batch_paragraphs_);
    lock.unlock();
    fill(b, stream, rule, most);
    lock.lock();
    filling_ = false;
    pass_wake_.notify_all();  // a pass may wait for the reading to pause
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
  uint64_t position;
  uint32_t length;
  return next(stream, rule, matched, &position, &length);
}

const uint8_t* ReadAhead::next(InputStream& stream, const MatchRule& rule, bool* matched, uint64_t* position,
                               uint32_t* length) {
  for (;;) {
    AheadBatch& b = batches_[head_];
    if (!threaded_) {
      if (b.state == BatchState::kEmpty) {
        fill(b, stream, rule, batch_paragraphs_);
        batch_paragraphs_ = std::min(kAheadParagraphs, 2 * batch_paragraphs_);
        convert_run(b, 0, static_cast<uint32_t>(b.starts.size()), own_codes_);
        b.state = BatchState::kReady;
        taken_ = 0;
      }
    } else {
      std::unique_lock<std::mutex> lock(mutex_);
      if (paused_) {
        paused_ = false;
        reader_wake_.notify_all();
      }
      if (!started_) start_reading(stream, rule);  // a new file: the reading thread starts on it
      while (b.state != BatchState::kReady) {
        // With few converting threads the pass converts too; with many it keeps to its own work.
        if (threads_.size() > 2 || !convert_some(lock, own_codes_)) pass_wake_.wait(lock);
      }
    }
    if (taken_ < b.starts.size()) {
      *matched = b.matched[taken_] != 0;
      *position = b.positions[taken_];
      *length = b.lengths[taken_];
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

SearchAhead::SearchAhead(FileService& files, unsigned workers)
    : files_(files), workers_(workers), codes_(kCodeBufferBytes) {
  stream_.files = &files_;
}

SearchAhead::~SearchAhead() { stop(); }

void SearchAhead::pause() {
  if (ahead_) ahead_->pause();
}

void SearchAhead::stop() {
  ahead_.reset();
  stream_close(stream_);
  file_index_ = UINT32_MAX;
  unread_index_ = UINT32_MAX;
}

bool SearchAhead::convert_here(const uint8_t* text, const MatchRule& rule) {
  const uint32_t n = convert_text(text, rule.format, codes_.data());
  return codes_match(rule.mode, CodeSpan{codes_.data(), n}, rule.pattern);
}

bool SearchAhead::matches(uint32_t file_index, const char* name, uint64_t position, uint32_t length,
                          const uint8_t* text, const MatchRule& rule) {
  if (workers_ == 0) return convert_here(text, rule);
  if (ahead_ != nullptr && file_index == file_index_ && position == expected_) {
    bool matched = false;
    uint64_t at = 0;
    uint32_t taken = 0;
    const uint8_t* ahead_text = ahead_->next(stream_, rule, &matched, &at, &taken);
    if (ahead_text != nullptr && at == position && taken == length &&
        std::strncmp(reinterpret_cast<const char*>(ahead_text), reinterpret_cast<const char*>(text),
                     kParagraphBytes + 1) == 0) {
      expected_ = position + length;
      return matched;
    }
  }
  // Not the paragraph the read-ahead holds: it starts again right after this one.
  ahead_.reset();
  if (file_index != file_index_ && file_index != unread_index_) {
    stream_close(stream_);
    file_index_ = UINT32_MAX;
    // A second handle on the file. An empty size (a device rather than a file, whose bytes a second reader
    // would take away from the pass) or a failed open: this file is not read ahead.
    if (files_.find_size(name) != 0 && stream_open(stream_, name)) {
      file_index_ = file_index;
    } else {
      unread_index_ = file_index;
    }
  }
  if (file_index_ == file_index) {
    stream_seek(stream_, position + length);
    expected_ = position + length;
    ahead_ = std::make_unique<ReadAhead>(workers_);
    ahead_->begin(stream_, rule);
  }
  return convert_here(text, rule);
}

}  // namespace viewer
