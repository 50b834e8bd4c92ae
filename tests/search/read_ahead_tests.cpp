// The save pass's read-ahead against reading and converting one paragraph at a time: the same paragraphs, in
// the same order, with the same match results, whatever the number of converting threads, across batch ends,
// cut paragraphs, file ends and a second file read after the first.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/encodings/unicode_text.h"
#include "core/search/input_stream.h"
#include "core/search/paragraph_codes.h"
#include "core/search/read_ahead.h"
#include "core/translit/scanner.h"
#include "corpus/romanized_corpus.h"
#include "search/memory_files.h"

namespace {

using search::InputFormat;

struct Taken {
  std::string text;
  bool matched;
  uint64_t position;
  uint32_t consumed;
  bool operator==(const Taken& o) const {
    return text == o.text && matched == o.matched && position == o.position && consumed == o.consumed;
  }
};

Taken taken_of(const search::AheadParagraph& p) {
  return {std::string(reinterpret_cast<const char*>(p.text), p.length), p.matched, p.position, p.consumed};
}

search::CodeSpan pattern_of(const char* word, std::vector<uint8_t>& codes) {
  codes.resize(64);
  const auto n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(word),
                                              static_cast<uint16_t>(std::strlen(word)),
                                              static_cast<uint32_t>(std::strlen(word)), codes.data(), 63);
  return search::search_pattern(codes.data(), n, search::SearchMode::kAnywhere);
}

// One paragraph at a time, as the pass did before it read ahead.
std::vector<Taken> one_at_a_time(search::ByteSource& files, const char* name, const search::MatchRule& rule) {
  search::InputStream s;
  s.files = &files;
  EXPECT_TRUE(search::stream_open(s, name));
  std::vector<uint8_t> text(search::kParagraphBytes + 1), codes(search::kCodeBufferBytes);
  std::vector<Taken> out;
  for (;;) {
    const uint64_t position = search::stream_position(s);
    const search::ParagraphEnd end = search::read_paragraph(s, rule.line_ends, text.data());
    const uint32_t consumed = end.consumed;
    if (consumed == 0) break;
    const uint32_t n = search::convert_bytes(text.data(), end.text, rule.format, codes.data());
    out.push_back({std::string(reinterpret_cast<const char*>(text.data()), end.text),
                   search::codes_match(rule.mode, search::CodeSpan{codes.data(), n}, rule.pattern), position,
                   consumed});
  }
  search::stream_close(s);
  return out;
}

// The file through the read-ahead; with `pause_every`, paused (and resumed, every second time) after every so
// many paragraphs, and before the file is opened, as the pass does between files.
std::vector<Taken> read_ahead(search::ReadAhead& ahead, search::ByteSource& files, const char* name,
                              const search::MatchRule& rule, size_t pause_every = 0) {
  search::InputStream s;
  s.files = &files;
  if (pause_every > 0) ahead.pause();
  EXPECT_TRUE(search::stream_open(s, name));
  std::vector<Taken> out;
  search::AheadParagraph p;
  while (ahead.next(s, rule, &p)) {
    out.push_back(taken_of(p));
    if (pause_every > 0 && out.size() % pause_every == 0) {
      ahead.pause();
      if (out.size() % (2 * pause_every) == 0) ahead.resume();
    }
  }
  search::stream_close(s);
  return out;
}

// Reads every file in turn on one read-ahead, with 0, 1 and 3 converting threads, without and with pauses,
// with blocks read at their positions by several threads and in turn through the stream, and expects what one
// paragraph at a time gives.
void expect_same_as_one_at_a_time(search_test::MemorySource& files, const std::vector<std::string>& names,
                                  const search::MatchRule& rule) {
  std::vector<std::vector<Taken>> expected;
  for (const std::string& name : names) expected.push_back(one_at_a_time(files, name.c_str(), rule));
  for (bool positioned : {true, false}) {
    files.positioned_reads = positioned;
    for (size_t pause_every : {size_t{0}, size_t{7}}) {
      for (unsigned workers : {0u, 1u, 3u}) {
        search::ReadAhead ahead(workers);
        for (size_t f = 0; f < names.size(); ++f) {
          EXPECT_TRUE(read_ahead(ahead, files, names[f].c_str(), rule, pause_every) == expected[f])
              << names[f] << ", " << workers << " workers, pauses every " << pause_every << ", positioned reads "
              << positioned;
        }
      }
    }
  }
  files.positioned_reads = true;
  EXPECT_EQ(files.open_count, 0u);
}

// Generated paragraphs, then thousands of tiny ones (more than a batch holds), paragraphs longer than the reader
// keeps (with and without a CR to cut at), runs of blank lines and verse numbers, and zero bytes, which end
// what a paragraph shows.
std::string collection() {
  std::string text = corpus::make_text(600000, 3);
  for (int k = 0; k < 12000; ++k) text += k % 5 ? "naan\r\n\r\n" : "1 avan\r\n";
  text += std::string(13000, 'k') + "\r\n\r\n";
  text += std::string(9000, 'a') + "\r\n" + std::string(9000, 'n') + "\r\n\r\n\r\n\r\n";
  for (int k = 0; k < 3; ++k) text += std::string("avan\0naan\r\n\0\r\n\r\n", 17);
  for (int k = 0; k < 150000; ++k) text += "1\n";  // 2-byte paragraphs: a full block holds far more than a batch
  text += corpus::make_text(200000, 4);
  return text;
}

TEST(ReadAhead, AnyNumberOfWorkers_SameParagraphsAndMatchesAsOneAtATime) {
  search_test::MemorySource files;
  files.files["A.TXT"] = collection();
  files.files["B.TXT"] = corpus::make_text(50000, 9);
  files.files["E.TXT"] = "";
  std::vector<uint8_t> codes;
  const search::MatchRule rule{InputFormat::kRomanized, search::LineEnds::kCrLf, search::SearchMode::kAnywhere, pattern_of("naan", codes)};
  const std::vector<Taken> a = one_at_a_time(files, "A.TXT", rule);
  const std::vector<Taken> b = one_at_a_time(files, "B.TXT", rule);
  ASSERT_GT(a.size(), 2 * search::kAheadParagraphs);
  for (unsigned workers : {0u, 1u, 3u}) {
    search::ReadAhead ahead(workers);
    EXPECT_TRUE(read_ahead(ahead, files, "A.TXT", rule) == a) << workers << " workers";
    EXPECT_TRUE(read_ahead(ahead, files, "E.TXT", rule).empty()) << workers << " workers";
    EXPECT_TRUE(read_ahead(ahead, files, "B.TXT", rule) == b) << workers << " workers";
  }
}

// Random files of line ends, digits, words, zero bytes and lines too long for a paragraph, so that paragraph
// ends, cuts and the bytes carried from one block to the next fall anywhere; read through reads that return few
// bytes, and one file after another on the same read-ahead, as the save pass reads a list of small files.
TEST(ReadAhead, AnyFileEdges_SameAsOneAtATime) {
  const std::string pieces[] = {"\r\n", "\r\n\r\n", "\r", "\n", "1", "7 ", "naan ", "avan", std::string(1, '\0')};
  corpus::Lcg r{77};
  search_test::MemorySource files;
  std::vector<std::string> names;
  for (int f = 0; f < 44; ++f) {
    std::string text;
    const uint32_t size = f < 20 ? r.next(40) : f < 40 ? r.next(30000) : 100000 + r.next(500000);
    while (text.size() < size) {
      text += r.next(200) == 0 ? std::string(1 + r.next(14000), 'k') : pieces[r.next(9)];
    }
    names.push_back("F" + std::to_string(f) + ".TXT");
    files.files[names.back()] = text;
  }
  files.files["EMPTY.TXT"] = "";
  names.insert(names.begin() + 5, "EMPTY.TXT");
  std::vector<uint8_t> codes;
  const search::MatchRule rule{InputFormat::kRomanized, search::LineEnds::kCrLf, search::SearchMode::kAnywhere, pattern_of("naan", codes)};
  std::vector<std::vector<Taken>> expected;
  for (const std::string& name : names) expected.push_back(one_at_a_time(files, name.c_str(), rule));
  // Reads that give few bytes apply to reads in turn; blocks read at their positions are read whole.
  for (uint32_t most_per_read : {3u, 4097u, UINT32_MAX}) {
    files.most_per_read = most_per_read;
    for (bool positioned : {false, true}) {
      files.positioned_reads = positioned;
      files.reads_at = 0;
      for (unsigned workers : {0u, 1u, 3u}) {
        search::ReadAhead ahead(workers);
        for (size_t f = 0; f < names.size(); ++f) {
          EXPECT_TRUE(read_ahead(ahead, files, names[f].c_str(), rule) == expected[f])
              << names[f] << ", " << workers << " workers, reads of at most " << most_per_read
              << ", positioned reads " << positioned;
        }
      }
      EXPECT_GT(files.reads_at.load(), 0u);  // asked for, and used when there are threads to read
    }
  }
  files.positioned_reads = true;
  EXPECT_EQ(files.open_count, 0u);
}

// Where the blocks of a file end, read whole: the first reads kFirstBatchBytes, each next one twice as much,
// up to kAheadTextBytes.
std::vector<uint64_t> block_edges(uint64_t size) {
  std::vector<uint64_t> edges;
  uint64_t at = 0;
  for (uint64_t chunk = search::kFirstBatchBytes; at < size; chunk = std::min<uint64_t>(2 * chunk, search::kAheadTextBytes)) {
    at += chunk;
    edges.push_back(at);
  }
  return edges;
}

// Appends paragraphs of `n` up to `size` bytes exactly (a paragraph needs 5 bytes at least).
void fill_to(std::string& text, size_t size) {
  while (text.size() + 5 <= size) {
    const size_t n = std::min<size_t>(size - text.size() - 4, 300 + text.size() % 200);
    text += std::string(n, 'n') + "\r\n\r\n";
  }
}

// Paragraph ends of every kind a few bytes before, at and after the block edges, where the split of one block
// hands the start of a paragraph to the next: the LF of a blank line, a digit that starts a paragraph, the byte
// where a paragraph reaches kParagraphBytes (with a CR to cut at and without, and ending just there at a blank
// line or before a digit), and a paragraph cut by the size only, followed by its CR.
TEST(ReadAhead, ParagraphEndsAtBlockEdges_SameAsOneAtATime) {
  using search::LineEnds;
  struct Edge {
    const char* name;
    std::string bytes;
    size_t at;  // the byte of `bytes` that falls on the edge (plus the offset)
    LineEnds ends = LineEnds::kCrLf;  // the file's line ends
  };
  const Edge kinds[] = {
      {"blank", "avan\r\n\r\n", 7},
      {"digit", "naan\r\n7 avan\r\n", 6},
      {"cut at a CR", std::string(5000, 'k') + "\r" + std::string(9000, 'k') + "\r\n\r\n", search::kParagraphBytes - 1},
      {"cut by size", std::string(13000, 'k') + "\r\n\r\n", search::kParagraphBytes - 1},
      {"CR after a cut", std::string(search::kParagraphBytes - 1, 'k') + "\r\r\nnaan\r\n\r\n", search::kParagraphBytes - 1},
      {"blank at the size", std::string(search::kParagraphBytes - 4, 'k') + "\r\n\r\n7\r\n", search::kParagraphBytes - 1},
      {"digit at the size", std::string(search::kParagraphBytes - 2, 'k') + "\r\n7 avan\r\n", search::kParagraphBytes},
      {"cut after a space", std::string(5000, 'k') + " " + std::string(9000, 'k') + "\r\n\r\n", search::kParagraphBytes - 1},
      {"LF blank", "avan\n\n", 5, LineEnds::kLf},
      {"cut at an LF", std::string(5000, 'k') + "\n" + std::string(9000, 'k') + "\n\n", search::kParagraphBytes - 1,
       LineEnds::kLf},
  };
  std::vector<uint8_t> codes;
  for (LineEnds ends : {LineEnds::kCrLf, LineEnds::kLf}) {
    search_test::MemorySource files;
    std::vector<std::string> names;
    for (const Edge& kind : kinds) {
      if (kind.ends != ends) continue;
      for (int offset = -4; offset <= 4; ++offset) {
        std::string text;
        for (uint64_t edge : block_edges(600000)) {
          const int64_t start = static_cast<int64_t>(edge) + offset - static_cast<int64_t>(kind.at);
          if (start < static_cast<int64_t>(text.size()) + 5) continue;
          fill_to(text, static_cast<size_t>(start));
          text += kind.bytes;
        }
        names.push_back(std::string(kind.name) + " " + std::to_string(offset));
        files.files[names.back()] = text;
      }
    }
    expect_same_as_one_at_a_time(files, names,
                                 {InputFormat::kRomanized, ends, search::SearchMode::kAnywhere, pattern_of("naan", codes)});
  }
}

// Tiny paragraphs fill batches long before a block is split, and the bytes carried over are more than a batch
// holds: also up to the end of the file, which then takes more than one batch after the last read, with
// paragraphs of every size mixed in, and with ordinary paragraphs after them up to the end; then short files.
TEST(ReadAhead, TinyParagraphsToTheFileEnd_SameAsOneAtATime) {
  auto repeat = [](const std::string& unit, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += unit;
    return text;
  };
  search_test::MemorySource files;
  files.files["TINY.TXT"] = repeat("1\n", 200000);
  files.files["NOEND.TXT"] = repeat("1\n", 90000) + "1";
  files.files["ONE.TXT"] = repeat("\n1", 50000);
  files.files["MIXED.TXT"] = repeat("1\n", 30000) + std::string(20000, 'k') + repeat("2\n\r\n\r\n", 20000) +
                             corpus::make_text(40000, 2) + repeat("3\n", 40000);
  // A block of tiny paragraphs, and the end of the file read while they are split: the bytes carried over are
  // then mostly ordinary paragraphs, more than a batch holds, and the end of a batch is not the end of the file.
  files.files["AFTER.TXT"] = corpus::make_text(300000, 6) + repeat("1\n", 128000) + corpus::make_text(250000, 7);
  files.files["SHORT.TXT"] = "naan\r\n\r\n1";
  files.files["EMPTY.TXT"] = "";
  std::vector<uint8_t> codes;
  for (search::LineEnds ends : {search::LineEnds::kCrLf, search::LineEnds::kLf}) {
    expect_same_as_one_at_a_time(files, {"TINY.TXT", "EMPTY.TXT", "NOEND.TXT", "SHORT.TXT", "ONE.TXT", "MIXED.TXT",
                                         "AFTER.TXT", "EMPTY.TXT", "SHORT.TXT"},
                                 {InputFormat::kRomanized, ends, search::SearchMode::kAtEnd, pattern_of("1", codes)});
  }
}

TEST(ReadAhead, FontEncodedFile_SameMatchesAsOneAtATime) {
  search_test::MemorySource files;
  corpus::Lcg r{21};
  std::string text;
  while (text.size() < 300000) {
    for (uint32_t k = 0, n = 20 + r.next(200); k < n; ++k) text += static_cast<char>(0x20 + r.next(0x60));
    text += r.next(3) ? "\r\n\r\n" : "\r\n";
  }
  files.files["F.MYL"] = text;
  const uint8_t word[] = {'A', 'n'};  // a consonant with its vowel, as the decoder writes it
  const search::MatchRule rule{InputFormat::kMylai, search::LineEnds::kCrLf, search::SearchMode::kAnywhere, search::CodeSpan{word, 2}};
  const std::vector<Taken> expected = one_at_a_time(files, "F.MYL", rule);
  search::ReadAhead ahead(2);
  EXPECT_TRUE(read_ahead(ahead, files, "F.MYL", rule) == expected);
}

// Files that a prefilter mostly rules out are converted by a few threads, and a font-encoded file (no
// prefilter) by all of them: the threads are started as files need them, on the same read-ahead, in between.
TEST(ReadAhead, FewThreadsThenAll_SameAsOneAtATime) {
  search_test::MemorySource files;
  files.files["R.TXT"] = corpus::make_text(400000, 5);
  corpus::Lcg r{8};
  std::string font;
  while (font.size() < 400000) {
    for (uint32_t k = 0, n = 20 + r.next(200); k < n; ++k) font += static_cast<char>(0x20 + r.next(0x60));
    font += "\r\n\r\n";
  }
  files.files["F.MYL"] = font;
  std::vector<uint8_t> codes;
  const search::MatchRule romanized{InputFormat::kRomanized, search::LineEnds::kCrLf, search::SearchMode::kAnywhere,
                                    pattern_of("thamizh", codes)};
  const uint8_t word[] = {'A', 'n'};
  const search::MatchRule mylai{InputFormat::kMylai, search::LineEnds::kCrLf, search::SearchMode::kAnywhere,
                                search::CodeSpan{word, 2}};
  const std::vector<Taken> r_expected = one_at_a_time(files, "R.TXT", romanized);
  const std::vector<Taken> f_expected = one_at_a_time(files, "F.MYL", mylai);
  search::ReadAhead ahead(9);
  EXPECT_TRUE(read_ahead(ahead, files, "R.TXT", romanized) == r_expected);
  EXPECT_TRUE(read_ahead(ahead, files, "F.MYL", mylai) == f_expected);
  EXPECT_TRUE(read_ahead(ahead, files, "R.TXT", romanized) == r_expected);
}

// One prefilter serves every read-ahead of the process while the pattern and the format stay the same (the
// save pass reuses the search pass's); another pattern or format gets its own.
TEST(SharedPrefilter, SamePatternAndFormat_SameOne_OtherwiseNew) {
  std::vector<uint8_t> naan_codes, avan_codes;
  const search::CodeSpan naan = pattern_of("naan", naan_codes);
  const search::CodeSpan avan = pattern_of("avan", avan_codes);
  const auto first = search::shared_prefilter(naan, InputFormat::kRomanized);
  std::vector<uint8_t> copy(naan.codes, naan.codes + naan.count);  // equal codes elsewhere in memory
  EXPECT_EQ(search::shared_prefilter(search::CodeSpan{copy.data(), naan.count}, InputFormat::kRomanized), first);
  const auto other = search::shared_prefilter(avan, InputFormat::kRomanized);
  EXPECT_NE(other, first);
  EXPECT_NE(search::shared_prefilter(avan, InputFormat::kUnicode), other);
  EXPECT_FALSE(search::shared_prefilter(avan, InputFormat::kUnicode)->active());
  EXPECT_TRUE(search::shared_prefilter(avan, InputFormat::kRomanized)->active());
}

// A UTF-8 file (the corpus in Unicode, LF line ends, with a byte order mark): the paragraphs the read-ahead
// decodes on other cores match as those decoded one at a time, and as the same text in Romanized form does.
TEST(ReadAhead, UnicodeFile_SameMatchesAsOneAtATime) {
  search_test::MemorySource files;
  std::string romanized;
  for (const char c : corpus::make_text(300000, 22)) {
    if (c != '\r') romanized += c;
  }
  std::string unicode = "\xEF\xBB\xBF";
  encodings::romanized_to_unicode(reinterpret_cast<const uint8_t*>(romanized.data()), romanized.size(),
                                  encodings::UnicodeForm{true, encodings::VowelSigns::kJoined}, unicode);
  files.files["U.TXT"] = unicode;
  files.files["R.TXT"] = romanized;
  std::vector<uint8_t> codes;
  const search::MatchRule rule{InputFormat::kUnicode, search::LineEnds::kLf, search::SearchMode::kAnywhere,
                               pattern_of("thamizh", codes)};
  const std::vector<Taken> expected = one_at_a_time(files, "U.TXT", rule);
  search::ReadAhead ahead(3);
  EXPECT_TRUE(read_ahead(ahead, files, "U.TXT", rule) == expected);
  search::MatchRule romanized_rule = rule;
  romanized_rule.format = InputFormat::kRomanized;
  const std::vector<Taken> as_romanized = one_at_a_time(files, "R.TXT", romanized_rule);
  ASSERT_EQ(as_romanized.size(), expected.size());
  size_t matches = 0;
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(expected[k].matched, as_romanized[k].matched) << "paragraph " << k;
    matches += expected[k].matched;
  }
  EXPECT_GT(matches, 10u);
}

// The pass may stop at any paragraph (Esc): the read-ahead is then dropped with batches still being converted.
TEST(ReadAhead, DroppedInTheMiddle_EndsCleanly) {
  search_test::MemorySource files;
  files.files["A.TXT"] = collection();
  std::vector<uint8_t> codes;
  const search::MatchRule rule{InputFormat::kRomanized, search::LineEnds::kCrLf, search::SearchMode::kBeginning, pattern_of("avan", codes)};
  const std::vector<Taken> expected = one_at_a_time(files, "A.TXT", rule);
  for (size_t stop : {size_t{0}, size_t{1}, size_t{5000}, expected.size() - 1}) {
    search::InputStream s;
    s.files = &files;
    ASSERT_TRUE(search::stream_open(s, "A.TXT"));
    search::ReadAhead ahead(4);
    search::AheadParagraph p;
    for (size_t k = 0; k <= stop; ++k) {
      ASSERT_TRUE(ahead.next(s, rule, &p));
      ASSERT_TRUE(taken_of(p) == expected[k]) << k;
    }
  }
}

// What a sink is given: the paragraphs of each batch it sees, in turn.
struct RecordingSink : search::AheadSink {
  std::vector<Taken> seen;
  void take(const search::AheadBatch& b, uint32_t count) override {
    for (uint32_t k = 0; k < count; ++k) {
      seen.push_back({std::string(reinterpret_cast<const char*>(b.bytes.data() + b.starts[k]), b.lengths[k]),
                      b.matched[k] != 0, b.position + b.starts[k], b.starts[k + 1] - b.starts[k]});
    }
  }
};

// The sink (the writer of the selections file) sees exactly the paragraphs the pass took, in order: all of a
// file read to its end, of several files in turn, and up to the last one taken when the pass stops early.
TEST(ReadAhead, Sink_SeesEveryParagraphTaken_AlsoWhenThePassStops) {
  search_test::MemorySource files;
  files.files["A.TXT"] = collection();
  files.files["B.TXT"] = corpus::make_text(50000, 9);
  std::vector<uint8_t> codes;
  const search::MatchRule rule{InputFormat::kRomanized, search::LineEnds::kCrLf, search::SearchMode::kAnywhere, pattern_of("naan", codes)};
  std::vector<Taken> both = one_at_a_time(files, "A.TXT", rule);
  const std::vector<Taken> b = one_at_a_time(files, "B.TXT", rule);
  both.insert(both.end(), b.begin(), b.end());
  for (unsigned workers : {0u, 1u, 3u}) {
    RecordingSink sink;
    {
      search::ReadAhead ahead(workers, &sink);
      read_ahead(ahead, files, "A.TXT", rule);
      read_ahead(ahead, files, "B.TXT", rule);
      ahead.finish();
    }
    EXPECT_TRUE(sink.seen == both) << workers << " workers";
    for (size_t stop : {size_t{0}, size_t{70}, size_t{5000}}) {
      RecordingSink stopped;
      search::InputStream s;
      s.files = &files;
      ASSERT_TRUE(search::stream_open(s, "A.TXT"));
      search::ReadAhead ahead(workers, &stopped);
      search::AheadParagraph p;
      for (size_t k = 0; k <= stop; ++k) ASSERT_TRUE(ahead.next(s, rule, &p));
      ahead.finish();
      EXPECT_TRUE(stopped.seen == std::vector<Taken>(both.begin(), both.begin() + stop + 1))
          << workers << " workers, stopped after " << stop;
      search::stream_close(s);
    }
  }
}

// The search pass reads each paragraph itself and moves about the file between matches; the read-ahead on its
// second handle must give the result of the paragraph the pass has actually read, wherever that is.
TEST(SearchAhead, PassThatJumpsAndChangesFiles_SameResultsAsConvertingEach) {
  search_test::MemorySource files;
  files.files["A.TXT"] = collection();
  files.files["B.TXT"] = corpus::make_text(300000, 5);
  const char* names[] = {"A.TXT", "B.TXT"};
  std::vector<uint8_t> codes;
  const search::MatchRule rule{InputFormat::kRomanized, search::LineEnds::kCrLf, search::SearchMode::kAnywhere, pattern_of("naan", codes)};
  std::vector<uint8_t> text(search::kParagraphBytes + 1), direct(search::kCodeBufferBytes);
  corpus::Lcg r{31};
  for (unsigned workers : {0u, 1u, 3u}) {
    search::SearchAhead ahead(files, workers);
    search::InputStream s;
    s.files = &files;
    uint32_t file = 0;
    ASSERT_TRUE(search::stream_open(s, names[file]));
    std::vector<uint64_t> starts;
    uint64_t compared = 0;
    for (int step = 0; step < 60000; ++step) {
      const uint64_t start = search::stream_position(s);
      const search::ParagraphEnd end = search::read_paragraph(s, rule.line_ends, text.data());
      const uint32_t length = end.consumed;
      if (length == 0 || r.next(20000) == 0) {  // the end of the file, or now and then: the other file
        ahead.pause();
        file = 1 - file;
        ASSERT_TRUE(search::stream_open(s, names[file]));
        starts.clear();
        continue;
      }
      starts.push_back(start);
      const uint32_t n = search::convert_bytes(text.data(), end.text, rule.format, direct.data());
      const bool expected = search::codes_match(rule.mode, search::CodeSpan{direct.data(), n}, rule.pattern);
      ASSERT_EQ(ahead.matches(file, names[file], start, length, text.data(), end.text, rule), expected)
          << workers << " workers, step " << step;
      ++compared;
      if (r.next(500) == 0) {  // as the display loop does: back to an earlier paragraph, or on past some
        ahead.pause();
        if (r.next(2) == 0) {
          search::stream_seek(s, starts[r.next(static_cast<uint32_t>(starts.size()))]);
        } else {
          for (uint32_t k = r.next(30); k > 0 && search::read_paragraph(s, rule.line_ends, text.data()).consumed != 0; --k) {
          }
        }
      }
    }
    EXPECT_GT(compared, 50000u);
    ahead.stop();  // as the pass does before it closes its file
    search::stream_close(s);
  }
}

}  // namespace

// The cores a pass counts on are those it may run on (taskset, a container's CPU set), not all the machine
// has: on one core the pass converts by itself, and its waits never spin.
TEST(ReadAhead, UsableCores_ThoseThisProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned cores = search::usable_cores();
  const unsigned workers = search::ahead_workers();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(cores, 1u);
  EXPECT_EQ(workers, 0u);
  EXPECT_EQ(search::usable_cores(), static_cast<unsigned>(CPU_COUNT(&all)));
}
