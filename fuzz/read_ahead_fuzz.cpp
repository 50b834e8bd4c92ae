// The read-ahead (paragraphs read on a thread of their own and converted on others) against reading and
// converting one paragraph at a time, over any file bytes, any encoding, search mode, pattern and number of
// converting threads, with pauses at chosen paragraphs: the same paragraphs in the same order, with the same
// texts, positions, lengths and match results, also when the file gives few bytes per read. The bytes 0xFF
// divide the input into several files (empty ones too), read one after another on the same read-ahead with a
// pause before each is opened, as the save pass reads a list. An input with its flag set has each of its files
// repeated past the first batches.
#include <cstring>
#include <string>
#include <vector>

#include "core/search/input_stream.h"
#include "core/search/match.h"
#include "core/search/paragraph_codes.h"
#include "core/search/read_ahead.h"
#include "core/translit/scanner.h"
#include "fuzz_input.h"
#include "search/memory_files.h"

namespace {

using search::InputFormat;
using search::SearchMode;

// format               mode                    (picked by the first two bytes)
constexpr InputFormat kFormats[] = {InputFormat::kRomanized, InputFormat::kMylai, InputFormat::kQel,
                                    InputFormat::kTty, InputFormat::kUnicode};
constexpr SearchMode kModes[] = {SearchMode::kNumber, SearchMode::kBeginning, SearchMode::kAnywhere,
                                 SearchMode::kAtEnd};

struct Taken {
  std::string text;
  bool matched;
  uint64_t position;
  uint32_t length;
  bool operator==(const Taken& o) const {
    return text == o.text && matched == o.matched && position == o.position && length == o.length;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  search::MatchRule rule;
  const uint8_t form = in.byte();
  rule.format = kFormats[form % 5];
  rule.line_ends = (form / 5) % 2 != 0 ? search::LineEnds::kLf : search::LineEnds::kCrLf;
  rule.mode = kModes[in.byte() % 4];
  const uint8_t flags = in.byte();
  const unsigned workers = flags % 4;
  const uint8_t* typed = nullptr;
  const size_t typed_length = in.take(in.byte() % 16, &typed);
  const uint8_t pauses = in.byte();
  std::vector<std::string> contents(1);
  for (size_t k = 0, n = in.remaining(); k < n; ++k) {
    const char byte = static_cast<char>(in.rest()[k]);
    if (byte == '\xff') {
      contents.emplace_back();
    } else {
      contents.back() += byte;
    }
  }
  if (flags & 4) {
    for (std::string& file : contents) {
      const std::string unit = file;
      while (!unit.empty() && file.size() < 3 * search::kParagraphBytes) file += unit;
    }
  }

  // The pattern as the search prompt makes it: the typed string scanned, or as typed for a location.
  std::vector<uint8_t> pattern_codes(64);
  if (rule.mode == SearchMode::kNumber) {
    pattern_codes.assign(typed, typed + typed_length);
    rule.pattern = search::CodeSpan{pattern_codes.data(), pattern_codes.size()};
  } else {
    const uint16_t n = translit::romanized_to_codes(typed, static_cast<uint16_t>(typed_length),
                                                    static_cast<uint32_t>(typed_length), pattern_codes.data(), 63);
    rule.pattern = search::search_pattern(pattern_codes.data(), n, rule.mode);
  }

  search_test::MemorySource files;
  std::vector<std::string> names;
  for (const std::string& file : contents) {
    names.push_back("F" + std::to_string(names.size()) + ".TXT");
    files.files[names.back()] = file;
  }
  const uint32_t reads = flags >> 3;  // reads that give few bytes, so blocks end anywhere
  files.most_per_read = reads == 0 ? UINT32_MAX : reads * reads * reads;

  std::vector<Taken> expected;
  for (const std::string& name : names) {
    search::InputStream s;
    s.files = &files;
    FUZZ_CHECK(search::stream_open(s, name.c_str()));
    std::vector<uint8_t> text(search::kParagraphBytes + 1), codes(search::kCodeBufferBytes);
    for (;;) {
      const uint64_t position = search::stream_position(s);
      const search::ParagraphEnd end = search::read_paragraph(s, rule.line_ends, text.data());
      const uint32_t length = end.consumed;
      if (length == 0) break;
      const uint32_t n = search::convert_bytes(text.data(), end.text, rule.format, codes.data());
      expected.push_back({std::string(reinterpret_cast<const char*>(text.data()), end.text),
                          search::codes_match(rule.mode, search::CodeSpan{codes.data(), n}, rule.pattern), position,
                          length});
    }
    search::stream_close(s);
  }

  std::vector<Taken> taken;
  {
    search::ReadAhead ahead(workers);
    search::InputStream s;
    s.files = &files;
    size_t i = 0;
    for (const std::string& name : names) {
      ahead.pause();
      FUZZ_CHECK(search::stream_open(s, name.c_str()));
      if (pauses & 1) ahead.resume();
      search::AheadParagraph p;
      for (;; ++i) {
        if (pauses & (1u << (i % 8))) {
          ahead.pause();
          ahead.resume();
        }
        if (!ahead.next(s, rule, &p)) break;
        taken.push_back({std::string(reinterpret_cast<const char*>(p.text), p.length), p.matched, p.position,
                         p.consumed});
        FUZZ_CHECK(taken.size() <= expected.size());
      }
    }
    ahead.finish();
    search::stream_close(s);
  }
  FUZZ_CHECK(taken == expected);
  FUZZ_CHECK(files.open_count == 0);
  return 0;
}
