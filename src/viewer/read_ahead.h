// Reading ahead for the save pass: the paragraphs that come next in the current file are read in batches and
// converted and compared on other cores, while the pass takes the results one paragraph at a time, in file
// order. Counting, progress, writing and the Esc check stay with the pass itself, so it does exactly what a
// pass that converts each paragraph as it reads it does; only the file is read earlier.
//
// Two batches take turns: one is being converted while the pass goes through the other. Each batch holds at
// most kAheadParagraphs paragraphs and kAheadTextBytes of text, so the memory is the same for any collection.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "viewer/file_table.h"
#include "viewer/input_stream.h"
#include "viewer/match.h"
#include "viewer/paragraph.h"

namespace viewer {

constexpr uint32_t kAheadParagraphs = 8192;
constexpr uint32_t kAheadTextBytes = 1u << 20;

// What is compared: the same for every paragraph of a pass.
struct MatchRule {
  InputFormat format = InputFormat::kRomanized;
  SearchMode mode = SearchMode::kAnywhere;
  CodeSpan pattern;
};

struct AheadBatch {
  std::vector<uint8_t> text = std::vector<uint8_t>(kAheadTextBytes + kParagraphBytes + 1);
  std::vector<uint32_t> starts;     // where each paragraph's zero-terminated text begins in `text`
  std::vector<uint8_t> matched;     // per paragraph, once converted
  bool file_end = false;            // the read after the last paragraph found the end of the file
  MatchRule rule;
  // Conversion by the workers: the next paragraph to take and how many are done.
  uint32_t next = 0;
  uint32_t done = 0;
};

class ReadAhead {
 public:
  // `workers` threads convert; with 0 the pass converts each batch itself before taking from it.
  explicit ReadAhead(unsigned workers);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next paragraph of `stream` (a file of `rule.format`): its text, zero-terminated, and whether it matches.
  // Returns nullptr at the end of the file (the stream is then at its end), after which the next call starts on
  // whatever the stream holds then.
  const uint8_t* next(InputStream& stream, const MatchRule& rule, bool* matched);

 private:
  void fill(AheadBatch& b, InputStream& stream, const MatchRule& rule);
  void start(AheadBatch& b);
  void wait(AheadBatch& b);
  void convert_some(AheadBatch& b, std::vector<uint8_t>& codes);
  void work();

  AheadBatch batches_[2];
  int current_ = 0;           // the batch the pass takes from
  uint32_t taken_ = 0;        // paragraphs of it already taken
  bool current_ready_ = false;
  bool other_started_ = false;

  std::mutex mutex_;
  std::condition_variable work_ready_, work_done_;
  AheadBatch* working_ = nullptr;  // the batch the workers convert, if any
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  std::vector<uint8_t> own_codes_;
};

// How many converting threads a pass uses on this machine: none on one core.
unsigned ahead_workers();

}  // namespace viewer
