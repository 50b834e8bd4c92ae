// The read-ahead of the save pass (see read_ahead.h). One thread reads the batches' blocks in turn (and with
// read_at the converting threads too, at the positions they claim). A converting thread, in this order: splits
// the next batch in turn when its block is read and no one splits; splits ahead (and converts) the oldest block
// read and not yet split ahead; reads a block; converts a run of the oldest batch split in turn without a
// split ahead. All of it under one lock, with buffers of their own; the pass takes the batches in the same turn
// and helps converting when it has to wait and few threads convert.
#include "core/search/read_ahead.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#ifdef __linux__
#include <sched.h>
#endif

#include "core/search/paragraph_codes.h"
#include "core/search/sure_start.h"

namespace search {
namespace {

constexpr uint32_t kRunParagraphs = 64;  // paragraphs a converting thread takes at a time
constexpr uint32_t kFilteredRunParagraphs = 2048;  // ... when a prefilter rules most out: a run is then so quick
                                                    // that smaller ones would have the threads wait on the lock
constexpr unsigned kMostWorkers = 16;
// Converting threads that work while a prefilter rules most paragraphs out unconverted: a batch is then quick
// work, and more threads than this would mostly wait on the lock (measured on 15 cores, with the waits spinning:
// 4 threads pass 256 MB in 0.05 s, 8 in 0.04 s, 14 in 0.08 s), while a file converted in full keeps every
// thread busy.
constexpr unsigned kFilteredWorkers = 8;

// The paragraphs a converting thread takes from the batch at a time.
uint32_t run_paragraphs(const AheadBatch& b) {
  return b.prefilter != nullptr && b.prefilter->active() ? kFilteredRunParagraphs : kRunParagraphs;
}

}  // namespace

unsigned usable_cores() {
  unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
  // The cores this process may run on (taskset, a container's CPU set), when fewer than the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::min<unsigned>(cores, CPU_COUNT(&set));
#endif
  return cores;
}

unsigned ahead_workers() {
  const unsigned cores = usable_cores();
  if (cores <= 1) return 0;
  return std::min(cores - 1, kMostWorkers);
}

std::shared_ptr<const Prefilter> shared_prefilter(CodeSpan pattern, InputFormat format) {
  static std::mutex mutex;
  static std::shared_ptr<const Prefilter> made;  // the last one made, and what for
  static InputFormat made_format = InputFormat::kRomanized;
  static std::vector<uint8_t> made_pattern;
  std::lock_guard<std::mutex> lock(mutex);
  const bool same = made != nullptr && made_format == format && made_pattern.size() == pattern.count &&
                    std::equal(made_pattern.begin(), made_pattern.end(), pattern.codes);
  if (!same) {
    made = std::make_shared<const Prefilter>(pattern, format);
    made_format = format;
    made_pattern.assign(pattern.codes, pattern.codes + pattern.count);
  }
  return made;
}

ReadAhead::ReadAhead(unsigned workers, AheadSink* sink)
    : threaded_(workers > 0), workers_(workers), sink_(sink) {
  if (!threaded_) return;
  try {
    threads_.emplace_back([this] { read_loop(); });
    if (sink_ != nullptr) threads_.emplace_back([this] { sink_loop(); });
  } catch (const std::system_error&) {
    // No threads to be had: the pass reads, converts and feeds the sink by itself.
    finish();
    stopping_ = false;
    finished_ = false;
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
  prefilter_ = shared_prefilter(rule.pattern, rule.format);
  ++generation_;
  split_past_end_ = false;
  uint8_t probe = 0;
  uint32_t none = 0;
  positioned_ = stream.open && stream.files->read_at(stream.handle, 0, &probe, 0, &none);
  next_read_position_ = stream_position(stream);
  const unsigned wanted = prefilter_->active() ? std::min(workers_, kFilteredWorkers) : workers_;
  start_workers(wanted);
  const unsigned working = std::min(wanted, spawned_);
  if (working > working_) idle_wake_.notify_all();
  working_ = working;
  // The pass, the reading thread, the sink and those converting: spinning while each has a core.
  spin_ = usable_cores() >= working_ + 3;
  reading_ = true;
  reader_wake_.notify_all();
  if (positioned_) workers_wake_.notify_all();
}

// Converting threads are started as files need them: a file that a prefilter mostly rules out needs few, and a
// pass over such files never starts the others. Fewer when the system gives no more (with none, the pass
// converts by itself).
void ReadAhead::start_workers(unsigned count) {
  try {
    while (spawned_ < count) {
      threads_.emplace_back([this, k = spawned_] { work_loop(k); });
      ++spawned_;
    }
  } catch (const std::system_error&) {
  }
}

void ReadAhead::pause() {
  ready_ = 0;  // the next call of next looks at the batch, and so lets the reading go on
  if (!threaded_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  paused_ = true;
  pass_wake_.wait(lock, spin_, [&] { return reads_in_flight_ == 0; });
}

void ReadAhead::resume() {
  if (!threaded_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!paused_) return;
  paused_ = false;
  reader_wake_.notify_all();
}

void ReadAhead::finish() {
  if (!finished_ && sink_ != nullptr && taken_ > 0) release(batches_[head_], taken_);  // the part taken
  finished_ = true;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Everything taken goes to the sink before the threads stop.
    pass_wake_.wait(lock, spin_, [&] { return batches_[sink_at_].state != BatchState::kTaken; });
    stopping_ = true;
    sink_wake_.notify_all();
    reader_wake_.notify_all();
    workers_wake_.notify_all();
    idle_wake_.notify_all();
  }
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

// What the next block reads: twice as much as the one before, up to kAheadTextBytes (the first block of a file
// reads little); after a batch full of tiny paragraphs what that one took, and nothing while the bytes carried
// over make a batch by themselves or once the end of the file was read.
uint32_t ReadAhead::read_want() {
  if (read_end_ || hold_reads_) return 0;
  const uint32_t want = chunk_bytes_;
  chunk_bytes_ = std::min(kAheadTextBytes, 2 * chunk_bytes_);
  return want;
}

// Reads up to `want` bytes into the batch, after its carry room; less only at the end of the file.
// `b.read_end` is set beforehand when the end was read already.
void ReadAhead::read_block(AheadBatch& b, InputStream& stream, uint32_t want, const MatchRule& rule,
                           const std::shared_ptr<const Prefilter>& prefilter) {
  uint8_t* to = b.bytes.data() + kCarryRoom;
  uint32_t held = 0;
  b.read_position = stream_position(stream);
  while (held < want) {
    const uint32_t got = stream_read(stream, to + held, want - held);
    if (got == 0) {
      b.read_end = true;
      stream.eof = true;
      break;
    }
    held += got;
  }
  read_done(b, held, rule, prefilter);
}

// The batch as its block leaves it: `bytes` read, to be split and converted by `rule`.
void ReadAhead::read_done(AheadBatch& b, uint32_t bytes, const MatchRule& rule,
                          const std::shared_ptr<const Prefilter>& prefilter) {
  b.read_bytes = bytes;
  b.rule = rule;
  b.prefilter = prefilter;
  b.next = 0;
  b.done = 0;
  b.ahead_split = AheadSplit::kNotYet;
  b.guessed_start = 0;
}

// Splits the block from the paragraph start sure_start guesses on, into the places from kStitchRoom on (any
// thread, before the batches ahead of it are split).
void ReadAhead::split_ahead(AheadBatch& b) {
  const uint8_t* block = b.bytes.data() + kCarryRoom;
  b.guessed_start = sure_start(block, b.read_bytes, b.rule.line_ends);
  if (b.guessed_start == 0) return;
  const uint32_t base = kCarryRoom + b.guessed_start;
  b.ahead_count = split_paragraphs(b.bytes.data() + base, b.read_bytes - b.guessed_start, b.read_end,
                                   b.rule.line_ends, kAheadParagraphs - kStitchRoom, &b.starts[kStitchRoom],
                                   &b.lengths[kStitchRoom]);
  for (uint32_t k = 0; k <= b.ahead_count; ++k) b.starts[kStitchRoom + k] += base;
}

// With the `carried` bytes put before the block: splits them and the block's bytes up to the guessed start,
// and when a paragraph ends exactly there, joins those paragraphs with the ones split ahead; false (nothing
// changed but the carried bytes put) when the guess was wrong.
bool ReadAhead::stitch(AheadBatch& b, uint32_t carried) {
  uint8_t* bytes = b.bytes.data();
  const uint32_t first = kCarryRoom - carried;
  const uint32_t guessed = carried + b.guessed_start;  // from bytes + first
  // A few bytes past the guess, so that a paragraph that ends there is settled.
  const uint32_t look = std::min<uint32_t>(4, b.read_bytes - b.guessed_start);
  uint32_t starts[kStitchRoom + 1];
  uint32_t lengths[kStitchRoom];
  const uint32_t n = split_paragraphs(bytes + first, guessed + look, false, b.rule.line_ends, kStitchRoom, starts,
                                      lengths);
  uint32_t j = 1;
  while (j <= n && starts[j] < guessed) ++j;
  if (j > n || starts[j] != guessed) return false;
  std::memmove(&b.starts[j], &b.starts[kStitchRoom], (b.ahead_count + 1) * sizeof(uint32_t));
  std::memmove(&b.lengths[j], &b.lengths[kStitchRoom], b.ahead_count * sizeof(uint32_t));
  std::memmove(&b.matched[j], &b.matched[kStitchRoom], b.ahead_count);
  b.stitched = j;
  for (uint32_t k = 0; k < j; ++k) {
    b.starts[k] = first + starts[k];
    b.lengths[k] = lengths[k];
  }
  b.count = j + b.ahead_count;
  b.position = b.read_position - kCarryRoom;
  const uint32_t held = carried + b.read_bytes;
  const uint32_t consumed = b.starts[b.count] - first;
  b.file_end = b.read_end && consumed == held;
  pending_.assign(bytes + first + consumed, bytes + first + held);
  return true;
}

// Puts the bytes carried over before the block and splits them with it; what is left over is carried to the
// next batch. Mostly the carried bytes fit in the carry room and only they are copied; when they do not (after
// a batch full of tiny paragraphs), the block joins them and the batch takes as many of them as it holds.
// When the block was split ahead, only the check and the block's first bytes are left (stitch).
void ReadAhead::split_block(AheadBatch& b) {
  uint8_t* bytes = b.bytes.data();
  b.stitched = 0;
  const uint32_t carried = static_cast<uint32_t>(pending_.size() - pending_from_);
  uint32_t first = 0;
  uint32_t held = 0;
  bool all_held = true;  // no byte of the file read so far lies past those held
  if (carried <= kCarryRoom) {
    first = kCarryRoom - carried;
    if (carried > 0) std::memcpy(bytes + first, pending_.data() + pending_from_, carried);
    pending_.clear();
    pending_from_ = 0;
    if (b.guessed_start != 0 && stitch(b, carried)) return;
    held = carried + b.read_bytes;
  } else {
    pending_.insert(pending_.end(), bytes + kCarryRoom, bytes + kCarryRoom + b.read_bytes);
    const size_t left = pending_.size() - pending_from_;
    held = static_cast<uint32_t>(std::min<size_t>(left, b.bytes.size()));
    all_held = held == left;
    std::memcpy(bytes, pending_.data() + pending_from_, held);
  }
  b.position = b.read_position - carried - first;
  const bool file_end = b.read_end && all_held;
  b.count = split_paragraphs(bytes + first, held, file_end, b.rule.line_ends, kAheadParagraphs, b.starts.data(),
                             b.lengths.data());
  for (uint32_t k = 0; k <= b.count; ++k) b.starts[k] += first;
  const uint32_t consumed = b.starts[b.count] - first;
  b.file_end = file_end && consumed == held;
  if (carried <= kCarryRoom) {
    pending_.assign(bytes + first + consumed, bytes + first + held);
  } else {
    pending_from_ += consumed;
    if (pending_from_ >= pending_.size() / 2) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pending_from_));
      pending_from_ = 0;
    }
  }
}

// What the split tells the reading: the next file starts small again; after a batch full of tiny paragraphs
// the blocks read only what such a batch takes, so that their bytes are not read far ahead and carried from
// batch to batch.
void ReadAhead::after_split(AheadBatch& b) {
  if (b.file_end) {
    chunk_bytes_ = kFirstBatchBytes;
    read_end_ = false;
    hold_reads_ = false;
    reading_ = false;  // the stream is left alone until the pass starts on the next file
    ended_generation_ = b.generation;
    if (positioned_) {  // (only the threaded read-ahead reads at positions)
      // As reading it through the stream would leave it: at the end, which was found.
      stream_seek(*stream_, b.position + b.starts[b.count]);
      stream_->eof = true;
    }
    return;
  }
  // (A batch split ahead holds up to kStitchRoom fewer.)
  if (b.count + kStitchRoom >= kAheadParagraphs) {
    chunk_bytes_ = std::max(kFirstBatchBytes, b.starts[b.count] - b.starts[0]);
  }
  hold_reads_ = pending_.size() - pending_from_ >= kAheadTextBytes;
}

// Converts and compares the paragraphs first .. end - 1; with an active prefilter only those it lets through.
void ReadAhead::convert_run(AheadBatch& b, uint32_t first, uint32_t end, ConvertSpace& space) {
  const Prefilter* filter = b.prefilter != nullptr && b.prefilter->active() ? b.prefilter.get() : nullptr;
  if (filter != nullptr && end > first) {
    filter->mark(b.bytes.data(), &b.starts[first], &b.lengths[first], end - first, &b.matched[first],
                 &b.settled[first]);
    for (uint32_t k = first; k < end; ++k) {
      if (b.matched[k] == 0) continue;  // holds no spelling of the pattern
      b.matched[k] = matches_candidate(b.rule, b.bytes.data() + b.starts[k], b.lengths[k], b.settled[k],
                                       space.codes.data());
    }
    return;
  }
  for (uint32_t k = first; k < end; ++k) {
    b.matched[k] = matches_rule(b.rule, b.bytes.data() + b.starts[k], b.lengths[k], space.codes.data());
  }
}

// Splits the next batch in turn when its block is read (and split ahead, where it can be) and no one splits, or
// else splits one ahead; false when there is nothing to split. Called and returns with the lock held.
bool ReadAhead::split_some(std::unique_lock<std::mutex>& lock, ConvertSpace& space) {
  AheadBatch& b = batches_[split_at_];
  if (splitting_ || b.state != BatchState::kRead || b.ahead_split == AheadSplit::kSplitting) {
    return split_some_ahead(lock, space);
  }
  if (b.ahead_split == AheadSplit::kNotYet && b.read_bytes > 0 && b.generation != ended_generation_ &&
      !split_past_end_) {
    return split_some_ahead(lock, space);  // this one first: the split in turn then only checks it
  }
  if (b.generation == ended_generation_) {
    // Claimed past the end of a file already split to its end: it holds no paragraph.
    --unsplit_;
    split_at_ = (split_at_ + 1) % kAheadBatches;
    b.count = 0;
    b.file_end = false;
    b.state = BatchState::kReady;
    reader_wake_.notify_one();
    pass_wake_.notify_all();
    return true;
  }
  if (split_past_end_) {
    // After the block that found the end of the file, nothing more of it is taken (it may have grown since,
    // and the bytes between would be missing): it reads nothing, at the end found.
    b.read_position = end_position_;
    b.read_bytes = 0;
    b.read_end = true;
    b.guessed_start = 0;
  }
  splitting_ = true;
  lock.unlock();
  split_block(b);
  if (b.stitched > 0) convert_run(b, 0, b.stitched, space);  // the rest was converted when split ahead
  lock.lock();
  if (b.read_end && !split_past_end_) {
    split_past_end_ = true;
    end_position_ = b.read_position + b.read_bytes;
  }
  after_split(b);
  splitting_ = false;
  --unsplit_;
  split_at_ = (split_at_ + 1) % kAheadBatches;
  reader_wake_.notify_one();
  if (b.count == 0 || b.stitched > 0) {
    b.state = BatchState::kReady;
  } else {
    b.state = BatchState::kFilled;
    // As many converting threads as it has runs: waking the others only puts them to sleep again.
    const uint32_t runs = (b.count + run_paragraphs(b) - 1) / run_paragraphs(b);
    for (uint32_t k = 0; k < std::min<uint32_t>(runs, working_); ++k) workers_wake_.notify_one();
  }
  pass_wake_.notify_all();  // a pass waiting for it may take it, or help converting
  return true;
}

// Splits ahead the oldest batch read that is not yet, and converts what it split; false when there is none.
// Called and returns with the lock held.
bool ReadAhead::split_some_ahead(std::unique_lock<std::mutex>& lock, ConvertSpace& space) {
  for (int k = 0; k < kAheadBatches; ++k) {
    AheadBatch& b = batches_[(split_at_ + k) % kAheadBatches];
    if (b.state != BatchState::kRead || b.ahead_split != AheadSplit::kNotYet) continue;
    b.ahead_split = AheadSplit::kSplitting;
    lock.unlock();
    if (b.read_bytes > 0) split_ahead(b);
    if (b.guessed_start != 0) convert_run(b, kStitchRoom, kStitchRoom + b.ahead_count, space);
    lock.lock();
    b.ahead_split = AheadSplit::kDone;
    return true;
  }
  return false;
}

// Splits the next batch, or converts one run of the oldest split batch that has paragraphs left; false when
// there is neither. Called and returns with the lock held.
bool ReadAhead::convert_some(std::unique_lock<std::mutex>& lock, ConvertSpace& space) {
  if (split_some(lock, space)) return true;
  if (may_read(false)) {
    read_next(lock);
    return true;
  }
  for (int k = 0; k < kAheadBatches; ++k) {
    AheadBatch& b = batches_[(head_ + k) % kAheadBatches];
    if (b.state != BatchState::kFilled || b.next >= b.count) continue;
    const uint32_t first = b.next;
    const uint32_t end = std::min(b.count, first + run_paragraphs(b));
    b.next = end;
    lock.unlock();
    convert_run(b, first, end, space);
    lock.lock();
    b.done += end - first;
    if (b.done == b.count) {
      b.state = BatchState::kReady;
      pass_wake_.notify_all();
    }
    return true;
  }
  return false;
}

// A block may be read while the file is read and not paused, and the batch next in turn is free: through the
// stream only by the reading thread, one at a time and a few ahead of the split; with read_at by any thread, as
// many as there are free batches. Once the end of the file is read, one empty block at a time, until the split
// has reached the end (the bytes carried over may need more than one batch).
bool ReadAhead::may_read(bool reading_thread) const {
  if (!reading_ || paused_ || stopping_ || batches_[fill_at_].state != BatchState::kEmpty) return false;
  if (read_end_) return reads_in_flight_ == 0 && unsplit_ == 0;
  if (!positioned_) return reading_thread && reads_in_flight_ == 0 && unsplit_ < kAheadUnsplit;
  return true;
}

void ReadAhead::read_next(std::unique_lock<std::mutex>& lock) {
  AheadBatch& b = batches_[fill_at_];
  fill_at_ = (fill_at_ + 1) % kAheadBatches;
  b.state = BatchState::kReading;
  b.generation = generation_;
  b.read_end = read_end_;
  InputStream& stream = *stream_;
  const MatchRule rule = rule_;
  const std::shared_ptr<const Prefilter> prefilter = prefilter_;
  const uint32_t want = read_want();
  const bool positioned = positioned_;
  const uint64_t position = next_read_position_;
  next_read_position_ += want;
  ++reads_in_flight_;
  lock.unlock();
  if (positioned) {
    uint32_t got = 0;
    stream.files->read_at(stream.handle, position, b.bytes.data() + kCarryRoom, want, &got);
    b.read_position = position;
    if (got < want) b.read_end = true;
    read_done(b, got, rule, prefilter);
  } else {
    read_block(b, stream, want, rule, prefilter);
  }
  lock.lock();
  --reads_in_flight_;
  pass_wake_.notify_all();  // a pass may wait for the reading to pause
  // (A block claimed past the end of a file whose end the split has found already tells nothing.)
  if (b.read_end && b.generation == generation_ && b.generation != ended_generation_) read_end_ = true;
  b.state = BatchState::kRead;
  ++unsplit_;
  workers_wake_.notify_one();  // one thread to split it
}

void ReadAhead::read_loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    reader_wake_.wait(lock, spin_, [&] { return stopping_ || may_read(true); });
    if (stopping_) return;
    read_next(lock);
  }
}

void ReadAhead::sink_loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    sink_wake_.wait(lock, spin_, [&] { return stopping_ || batches_[sink_at_].state == BatchState::kTaken; });
    if (stopping_) return;
    AheadBatch& b = batches_[sink_at_];
    lock.unlock();
    sink_->take(b, b.taken);
    lock.lock();
    b.state = BatchState::kEmpty;
    sink_at_ = (sink_at_ + 1) % kAheadBatches;
    batch_freed();
    pass_wake_.notify_all();  // a pass may wait for the sink to finish
  }
}

void ReadAhead::work_loop(unsigned index) {
  ConvertSpace space;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (index >= working_) {
      idle_wake_.wait(lock);  // until a file needs more threads
    } else if (!convert_some(lock, space)) {
      workers_wake_.wait(lock, spin_);
    }
  }
}

bool ReadAhead::next_batch(InputStream& stream, const MatchRule& rule, AheadParagraph* p) {
  for (;;) {
    AheadBatch& b = batches_[head_];
    if (!threaded_) {
      if (b.state == BatchState::kEmpty) {
        b.read_end = read_end_;
        read_block(b, stream, read_want(), rule, shared_prefilter(rule.pattern, rule.format));
        if (b.read_end) read_end_ = true;
        split_block(b);
        after_split(b);
        convert_run(b, 0, b.count, own_space_);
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
        if (working_ > 1 || !convert_some(lock, own_space_)) pass_wake_.wait(lock, spin_);
      }
    }
    if (taken_ < b.count) {
      ready_ = b.count;  // converted: the rest of the batch is taken without the lock
      take(p);
      return true;
    }
    // This batch is used up: it goes to the sink or back to the reading thread, and the pass goes on to the
    // next one.
    const bool file_end = b.file_end;
    release(b, taken_);
    if (file_end) {
      // Blocks claimed past the end may still be being read: the pass may open and close files after this.
      if (threaded_) {
        std::unique_lock<std::mutex> lock(mutex_);
        pass_wake_.wait(lock, spin_, [&] { return reads_in_flight_ == 0; });
      }
      return false;
    }
  }
}

void ReadAhead::release(AheadBatch& b, uint32_t taken) {
  ready_ = 0;
  if (!threaded_) {
    if (sink_ != nullptr) sink_->take(b, taken);
    b.state = BatchState::kEmpty;
    head_ = (head_ + 1) % kAheadBatches;
    taken_ = 0;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    b.taken = taken;
    b.state = sink_ != nullptr ? BatchState::kTaken : BatchState::kEmpty;
    head_ = (head_ + 1) % kAheadBatches;
    taken_ = 0;
    if (b.file_end) started_ = false;
    if (sink_ != nullptr) {
      sink_wake_.notify_all();
    } else {
      batch_freed();
    }
  }
}

// A batch is free to be read into: the reading thread, and with read_at a converting thread too, may read it.
void ReadAhead::batch_freed() {
  reader_wake_.notify_all();
  if (positioned_) workers_wake_.notify_one();
}

SearchAhead::SearchAhead(ByteSource& files, unsigned workers)
    : files_(files), workers_(workers) {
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

bool SearchAhead::convert_here(const uint8_t* text, uint32_t shown, const MatchRule& rule) {
  return matches_rule(rule, text, shown, codes_.data());
}

bool SearchAhead::matches(uint32_t file_index, const char* name, uint64_t position, uint32_t length,
                          const uint8_t* text, uint32_t shown, const MatchRule& rule) {
  if (workers_ == 0) return convert_here(text, shown, rule);
  if (ahead_ != nullptr && file_index == file_index_ && position == expected_) {
    AheadParagraph p;
    if (ahead_->next(stream_, rule, &p) && p.position == position && p.consumed == length &&
        p.length == shown &&
        std::memcmp(p.text, text, p.length) == 0) {
      expected_ = position + length;
      return p.matched;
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
  return convert_here(text, shown, rule);
}

}  // namespace search
