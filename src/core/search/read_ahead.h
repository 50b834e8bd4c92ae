// Reading ahead for the save pass: the paragraphs that come next in the current file are read in batches on a
// thread of their own, split into paragraphs and converted and compared on other cores, while the pass takes
// the results in file order, one paragraph at a time or a batch at once. Counting, progress and the Esc check
// stay with the pass itself, so it does what a pass that reads and converts each paragraph as it comes does;
// only the file is read earlier. What the pass has taken goes on to a sink (the writer of the selections file) on one more
// thread, in the same order and up to the very paragraph where the pass stopped.
//
// The file being read is read on the reading thread while the sink writes the selections file and the pass
// looks at the keyboard and opens the next file: the file services serve different files independently. The
// pass touches the stream only when the read-ahead has reached the end of the file (next returned false) or has
// been finished. Where the stream's files can be read at a position (ByteSource::read_at), the converting
// threads read blocks too, several at once, each at the position it claimed in turn: one thread reading a file
// through the kernel's page cache moves only a few GB/s, and the pass over all cores would wait on it.
//
// A few batches take turns: read, split, converted, taken. Each is a block of file bytes read straight from the
// file behind room for the bytes carried over from the batch before (the start of a paragraph not yet complete
// there), split in place (no copy of the paragraphs' text). Where a paragraph starts depends on every batch
// before, so the split goes one batch after another; to keep that part short, a converting thread splits a
// block ahead as soon as it is read, from a paragraph start it guesses (sure_start.h), and converts what it
// split; the split in turn then puts the carried bytes before the block, splits them with the block's first
// bytes and checks that a paragraph ends exactly at the guess (else it splits the whole block itself, and the
// converting threads convert it in runs). A batch holds at most kAheadParagraphs paragraphs and kAheadTextBytes
// of file bytes besides those carried over, so the memory is the same for any collection.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/search/fresh_pages.h"
#include "core/search/input_stream.h"
#include "core/search/match.h"
#include "core/search/match_rule.h"
#include "core/search/paragraph.h"
#include "core/search/paragraph_codes.h"
#include "core/search/prefilter.h"
#include "core/search/spin_wake.h"

namespace search {

constexpr uint32_t kAheadTextBytes = 1u << 19;   // file bytes a batch reads at most: with a prefilter a batch is
                                                 // quick work, and larger ones halve the hand-offs between the
                                                 // threads (on 15 cores 256 KB took 15-30% longer)
constexpr uint32_t kAheadParagraphs = 8192;      // paragraphs a batch holds at most
constexpr uint32_t kCarryRoom = kParagraphBytes; // room before the bytes read for those carried over (the start
                                                 // of an unfinished paragraph is shorter than a paragraph)
constexpr int kAheadBatches = 12;                // batches in turn: enough that, with some being read and split,
                                                 // the converting threads still find work between hand-offs
constexpr int kAheadUnsplit = 3;                 // batches read and not yet split at most, so that the reading
                                                 // thread reads little past where the split has got to (when
                                                 // blocks are read in turn through the stream)
constexpr uint32_t kStitchRoom = 32;             // paragraph places a batch keeps before those split ahead
constexpr uint32_t kFirstBatchBytes = 1u << 13;  // the first batch of a file reads little, so that results come
                                                 // soon; each next one twice as much, up to kAheadTextBytes

// One paragraph taken from the read-ahead. Its bytes stay where they were read until the next call of next
// (or, at the end of a file, until the read-ahead starts on the next file).
struct AheadParagraph {
  const uint8_t* text = nullptr;  // the paragraph's bytes as read; not zero-terminated
  uint32_t length = 0;            // the bytes it shows
  uint64_t position = 0;          // its file position
  uint32_t consumed = 0;          // the file bytes its read took
  bool matched = false;
};

// What the paragraphs taken at once add up to.
struct AheadRun {
  uint32_t paragraphs = 0;
  uint32_t matches = 0;
  uint32_t consumed = 0;  // file bytes
};

// kReading: a thread reads its block; kRead: its block is read, not yet split; kFilled: split, being converted;
// kReady: converted; kTaken: the pass is done with it, and the sink has yet to see it.
enum class BatchState : uint8_t { kEmpty, kReading, kRead, kFilled, kReady, kTaken };

// What a converting thread keeps for itself.
struct ConvertSpace {
  FreshPages<uint8_t> codes{kCodeBufferBytes, PageReuse::kReused};
};

// Whether a batch's block was split ahead: from the paragraph start sure_start guessed, on any thread, before the
// split in turn (which then only checks the guess and splits the start of the block) reaches it.
enum class AheadSplit : uint8_t { kNotYet, kSplitting, kDone };

// A block of file bytes and the paragraphs split in it, in place. The bytes after its last paragraph (the start
// of one not yet complete) are carried to the front of the next batch.
struct AheadBatch {
  FreshPages<uint8_t> bytes{kCarryRoom + kAheadTextBytes, PageReuse::kReused};  // read from kCarryRoom on
  uint64_t position = 0;            // the file position of bytes[0] (modulo 2^64: the carry room at the start
                                    // of a file lies before it)
  uint64_t read_position = 0;       // the file position of bytes[kCarryRoom], where the block was read
  uint32_t read_bytes = 0;          // bytes read there
  bool read_end = false;            // the read found the end of the file
  uint32_t generation = 0;          // which file's reading read it (ReadAhead::generation_)
  AheadSplit ahead_split = AheadSplit::kNotYet;
  uint32_t guessed_start = 0;       // where the split ahead began in the block (0: it found no start)
  uint32_t ahead_count = 0;         // the paragraphs it split, from index kStitchRoom on, and converted
  uint32_t stitched = 0;            // when the guess was right: the paragraphs before those, split in turn
  // Each paragraph's first byte in `bytes`, then the last one's end; the bytes each shows; whether each matched
  // (once converted); where the prefilter settled (Prefilter::mark).
  FreshPages<uint32_t> starts{kAheadParagraphs + 1, PageReuse::kReused};
  FreshPages<uint32_t> lengths{kAheadParagraphs, PageReuse::kReused};
  FreshPages<uint8_t> matched{kAheadParagraphs, PageReuse::kReused};
  FreshPages<uint16_t> settled{kAheadParagraphs, PageReuse::kReused};
  uint32_t count = 0;               // paragraphs
  bool file_end = false;            // the file ends with its last paragraph
  MatchRule rule;
  std::shared_ptr<const Prefilter> prefilter;  // the rule's, for the paragraphs it rules out unconverted
  BatchState state = BatchState::kEmpty;
  uint32_t next = 0;                // the next paragraph a converting thread takes
  uint32_t done = 0;                // paragraphs converted
  uint32_t taken = 0;               // paragraphs the pass took, for the sink
};

// Where the paragraphs the pass has taken go on to, on a thread of their own (the writing of the selections
// file): every batch, in file order, once the pass is done with it, and the part the pass took of the last one
// when it stops early. A batch goes back to the reading thread only after the sink has seen it.
class AheadSink {
 public:
  virtual ~AheadSink() = default;
  // Paragraphs 0 to count - 1 of `b`.
  virtual void take(const AheadBatch& b, uint32_t count) = 0;
};

class ReadAhead {
 public:
  // Up to `workers` threads convert (started as the files need them), and one more reads (and one more feeds
  // `sink`, if any); with 0 workers the pass reads and converts each batch itself before taking from it, and
  // gives it to the sink after.
  explicit ReadAhead(unsigned workers, AheadSink* sink = nullptr);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next paragraph of `stream` (a file of `rule.format`) into `p`, and whether it matches. Returns false at
  // the end of the file (the stream is then at its end and no longer read), after which the next call starts
  // on whatever the stream holds then. The paragraphs of a batch already converted are taken without a lock.
  bool next(InputStream& stream, const MatchRule& rule, AheadParagraph* p) {
    if (taken_ >= ready_) return next_batch(stream, rule, p);
    take(p);
    return true;
  }

  // After a call of next that returned true: the rest of the paragraphs that call's batch holds, taken at once
  // without the lock, `p` the last of them; none when the batch has no more. A pass that only counts what it
  // takes (the writer of the selections file is the sink) takes a batch so, not one paragraph at a time.
  AheadRun take_rest(AheadParagraph* p) {
    AheadRun run;
    if (taken_ >= ready_) return run;
    const AheadBatch& b = batches_[head_];
    run.paragraphs = ready_ - taken_;
    for (uint32_t k = taken_; k < ready_; ++k) run.matches += b.matched[k];
    run.consumed = b.starts[ready_] - b.starts[taken_];
    taken_ = ready_ - 1;
    take(p);
    return run;
  }

  // Starts reading `stream` ahead before the first call of next.
  void begin(InputStream& stream, const MatchRule& rule);

  // Stops reading until the next call of next or resume, once the batch being read is complete, so that the
  // pass may open and close files meanwhile (converting goes on).
  void pause();
  void resume();

  // Gives the sink the paragraphs taken so far and waits until it has seen them all; then stops reading and
  // converting. The stream is the pass's again, to be closed or opened anew (where it stands is not said).
  // Called at the end of the pass, or before it stops early.
  void finish();

 private:
  void take(AheadParagraph* p) {
    const AheadBatch& b = batches_[head_];
    const uint32_t k = taken_++;
    p->text = b.bytes.data() + b.starts[k];
    p->length = b.lengths[k];
    p->position = b.position + b.starts[k];
    p->consumed = b.starts[k + 1] - b.starts[k];
    p->matched = b.matched[k] != 0;
  }
  bool next_batch(InputStream& stream, const MatchRule& rule, AheadParagraph* p);
  uint32_t read_want();  // what the next block reads (with the lock held, when threaded)
  void read_block(AheadBatch& b, InputStream& stream, uint32_t want, const MatchRule& rule,
                  const std::shared_ptr<const Prefilter>& prefilter);
  static void read_done(AheadBatch& b, uint32_t bytes, const MatchRule& rule,
                        const std::shared_ptr<const Prefilter>& prefilter);
  // Whether a block may be claimed for reading now; claims the next one, reads it and marks it read (with the
  // lock held, released while reading).
  bool may_read(bool reading_thread) const;
  void read_next(std::unique_lock<std::mutex>& lock);
  void batch_freed();  // with the lock held
  void split_block(AheadBatch& b);
  void split_ahead(AheadBatch& b);
  bool stitch(AheadBatch& b, uint32_t carried);  // split_block's part when the split ahead was right
  void after_split(AheadBatch& b);  // with the lock held, when threaded
  bool split_some(std::unique_lock<std::mutex>& lock, ConvertSpace& space);
  bool split_some_ahead(std::unique_lock<std::mutex>& lock, ConvertSpace& space);
  void convert_run(AheadBatch& b, uint32_t first, uint32_t end, ConvertSpace& space);
  bool convert_some(std::unique_lock<std::mutex>& lock, ConvertSpace& space);
  void start_reading(InputStream& stream, const MatchRule& rule);  // with the lock held
  void start_workers(unsigned count);  // with the lock held
  void release(AheadBatch& b, uint32_t taken);  // the pass is done with it
  void read_loop();
  void work_loop(unsigned index);
  void sink_loop();

  AheadBatch batches_[kAheadBatches];
  int head_ = 0;                 // the batch the pass takes from
  uint32_t taken_ = 0;           // paragraphs of it already taken
  uint32_t ready_ = 0;           // paragraphs of it the pass may take without asking: all, once it is converted;
                                 // 0 when the pass must look at the batch (at its start, after a pause)
  bool threaded_ = false;
  unsigned workers_ = 0;
  AheadSink* sink_ = nullptr;
  bool finished_ = false;

  // The splitter's own: whoever splits a batch (one thread at a time, in turn) keeps these. The bytes carried
  // over are those after the last paragraph split; they precede the next block's bytes in the file. Normally
  // fewer than a paragraph; after a batch full of tiny paragraphs, maybe more than a block.
  std::vector<uint8_t> pending_;
  size_t pending_from_ = 0;      // pending_ holds them from here on

  std::mutex mutex_;
  // Notified with the lock held (the spinning wakes rely on it).
  SpinWake reader_wake_, workers_wake_, pass_wake_;
  bool spin_ = false;                  // whether their waiters spin before they sleep
  std::condition_variable idle_wake_;  // the converting threads past `working_`
  unsigned working_ = 0;               // the converting threads that work on this file
  unsigned spawned_ = 0;               // the converting threads started so far (at most workers_)
  InputStream* stream_ = nullptr;  // the stream the reading thread reads, while `reading_`
  MatchRule rule_;
  std::shared_ptr<const Prefilter> prefilter_;  // rule_'s
  bool reading_ = false;           // the reading thread is to read (until the end of the file)
  bool paused_ = false;            // ... but not now
  int reads_in_flight_ = 0;        // blocks being read now
  bool positioned_ = false;        // this file is read with read_at, by any thread (else by the reading thread)
  uint64_t next_read_position_ = 0;  // where the next block claimed reads from, with read_at
  uint32_t generation_ = 0;        // counts the files the reading started on
  uint32_t ended_generation_ = 0;  // the last of them whose end the split found: its later blocks are left out
  bool split_past_end_ = false;    // the split has met this file's end as read: later blocks hold nothing of it
  uint64_t end_position_ = 0;      // ... and where it was
  bool started_ = false;           // the pass has asked for this file's paragraphs
  int fill_at_ = 0;                // the batch claimed for reading next
  int split_at_ = 0;               // the batch split next
  int unsplit_ = 0;                // batches read, not yet split
  bool splitting_ = false;         // a thread splits batches_[split_at_]
  uint32_t chunk_bytes_ = kFirstBatchBytes;  // what the next block reads
  bool hold_reads_ = false;        // the bytes carried over make a batch by themselves: blocks read nothing
  bool read_end_ = false;          // the end of the file was read: blocks read nothing until it is split
  int sink_at_ = 0;                // the batch the sink is given next
  SpinWake sink_wake_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  ConvertSpace own_space_;
};

// The cores this process may run on, and how many converting threads a pass uses on them: none on one core.
unsigned usable_cores();
unsigned ahead_workers();

// The prefilter of `pattern` in files of `format`: the one made last in the process when both are the same, so
// that the search pass, the save pass after it and tamilgrep's threads share one (making one takes
// milliseconds). Any thread may ask.
std::shared_ptr<const Prefilter> shared_prefilter(CodeSpan pattern, InputFormat format);

// For the search pass, which reads every paragraph itself (the display loop moves about the file between
// matches): the paragraphs that come next are read ahead through a second handle on the same file and
// converted on other cores. The pass asks for the result of each paragraph it has read; when the read-ahead
// holds that very paragraph (same file, position, length and text) its result is used, otherwise the paragraph
// is converted on the spot and the read-ahead starts again right after it. While the pass opens and closes
// files (a new file, the display loop) the read-ahead is paused, so only one thread uses the file services then.
class SearchAhead {
 public:
  SearchAhead(ByteSource& files, unsigned workers);
  ~SearchAhead();
  SearchAhead(const SearchAhead&) = delete;
  SearchAhead& operator=(const SearchAhead&) = delete;

  // Whether the paragraph the pass has just read matches: the `shown` bytes of `text`, read from file
  // `file_index` named `name`, at `position`, taking `length` file bytes.
  bool matches(uint32_t file_index, const char* name, uint64_t position, uint32_t length, const uint8_t* text,
               uint32_t shown, const MatchRule& rule);

  // Before the pass opens or closes a file (a new file, the display loop): no reading meanwhile.
  void pause();

  // Stops reading ahead and closes the second handle.
  void stop();

 private:
  bool convert_here(const uint8_t* text, uint32_t shown, const MatchRule& rule);

  ByteSource& files_;
  unsigned workers_;
  std::unique_ptr<ReadAhead> ahead_;
  InputStream stream_;
  uint32_t file_index_ = UINT32_MAX;  // the file open on stream_
  uint32_t unread_index_ = UINT32_MAX;  // a file that is not read ahead
  uint64_t expected_ = 0;             // where the next paragraph of the read-ahead starts
  FreshPages<uint8_t> codes_{kCodeBufferBytes, PageReuse::kReused};
};

}  // namespace search
