// The paragraph read: where paragraphs end, what their text holds, and the cut of over-long paragraphs, each
// case read through buffers of several sizes so that a block boundary may fall anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/search/paragraph.h"
#include "search/memory_files.h"

namespace {

using Paragraphs = std::vector<std::pair<uint32_t, std::string>>;

using search::LineEnds;

Paragraphs read_all(const std::string& bytes, size_t buffer_bytes, LineEnds ends = LineEnds::kCrLf,
                    bool* eof_at_end = nullptr) {
  search_test::MemorySource files;
  files.files["F.TXT"] = bytes;
  search::InputStream s;
  s.files = &files;
  s.buffer.resize(buffer_bytes);
  EXPECT_TRUE(search::stream_open(s, "F.TXT"));
  std::vector<uint8_t> text(search::kParagraphBytes + 1);
  Paragraphs out;
  for (int guard = 0; guard < 100000; ++guard) {
    const search::ParagraphEnd end = search::read_paragraph(s, ends, text.data());
    const uint32_t n = end.consumed;
    if (n == 0) break;
    EXPECT_EQ(text[end.text], 0);
    out.emplace_back(n, std::string(reinterpret_cast<const char*>(text.data()), end.text));
    if (eof_at_end) *eof_at_end = s.eof;
  }
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  Paragraphs expected;
  LineEnds ends = LineEnds::kCrLf;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      {"blank_line", "A\r\n\r\nB\r\n", {{5, "A\r\n"}, {3, "B\r\n"}}},
      {"digit_lines", "1 x\r\n2 y\r\n", {{5, "1 x\r\n"}, {5, "2 y\r\n"}}},
      {"first_line_digit_not_split", "1 a\r\nb\r\n", {{8, "1 a\r\nb\r\n"}}},
      {"two_blank_lines", "A\r\n\r\n\r\nB\r\n", {{5, "A\r\n"}, {5, "\r\nB\r\n"}}},
      {"three_blank_lines", "A\r\n\r\n\r\n\r\nB\r\n", {{5, "A\r\n"}, {4, "\r\n"}, {3, "B\r\n"}}},
      {"bare_lf_splits_at_digits_only", "a\nb\n\nc\n1d\n", {{7, "a\nb\n\nc\n"}, {3, "1d\n"}}},
      {"last_line_without_end", "A\r\n\r\nB", {{5, "A\r\n"}, {1, "B"}}},
      {"digit_after_blank_line", "A\r\n\r\n2 b\r\n", {{5, "A\r\n"}, {5, "2 b\r\n"}}},
      {"empty_file", "", {}},
      {"zero_bytes_are_text", std::string("a\0b\r\n\r\nc\0", 9), {{7, std::string("a\0b\r\n", 5)}, {2, std::string("c\0", 2)}}},
      // A file without CR: LF is its line end, and its paragraphs split as those of a CR LF file.
      {"lf_blank_line", "A\n\nB\n", {{3, "A\n"}, {2, "B\n"}}, LineEnds::kLf},
      {"lf_digit_lines", "1 x\n2 y\n", {{4, "1 x\n"}, {4, "2 y\n"}}, LineEnds::kLf},
      {"lf_first_line_digit_not_split", "1 a\nb\n", {{6, "1 a\nb\n"}}, LineEnds::kLf},
      {"lf_two_blank_lines", "A\n\n\nB\n", {{3, "A\n"}, {3, "\nB\n"}}, LineEnds::kLf},
      {"lf_three_blank_lines", "A\n\n\n\nB\n", {{3, "A\n"}, {2, "\n"}, {2, "B\n"}}, LineEnds::kLf},
      {"lf_last_line_without_end", "A\n\nB", {{3, "A\n"}, {1, "B"}}, LineEnds::kLf},
      {"lf_digit_after_blank_line", "A\n\n2 b\n", {{3, "A\n"}, {4, "2 b\n"}}, LineEnds::kLf},
  };
  return kCases;
}

TEST(ParagraphRead, Cases_GiveCountsAndTextsAtAnyBlockSize) {
  for (const Case& c : cases()) {
    for (size_t block : std::vector<size_t>{1, 2, 3, 7, search::kInputBufferBytes}) {
      EXPECT_EQ(read_all(c.bytes, block, c.ends), c.expected) << c.name << " block " << block;
    }
  }
}

TEST(ParagraphRead, EndOfFile_SetByLookAheadAfterLastLine) {
  bool eof = false;
  read_all("A\r\n\r\nB\r\n", 3, LineEnds::kCrLf, &eof);
  EXPECT_TRUE(eof);
  read_all("A\r\n\r\n", 3, LineEnds::kCrLf, &eof);  // ended by its blank line: the end is not seen yet
  EXPECT_FALSE(eof);
}

// Over-long paragraphs: every byte is read once, each paragraph at most 12,800 bytes, and the pass ends.
struct LongCase {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> counts;
  LineEnds ends = LineEnds::kCrLf;
};

std::string repeated(const std::string& unit, size_t size) {
  std::string out;
  while (out.size() < size) out += unit;
  return out;
}

TEST(ParagraphRead, LongParagraphs_CutAndEveryByteReadOnce) {
  const std::string lines = repeated("abcdefghi\r\n", 20000);  // 11-byte lines, no blank line
  const std::string lf_lines = repeated("abcdefghi\n", 20000);  // 10-byte lines
  const std::string words = repeated("words ", 30000);           // 12,800 = 2133 * 6 + 2
  const std::vector<LongCase> kLong = {
      // 12,800 = 1163 * 11 + 7: the last CR within the limit is byte 1163 * 11 - 2.
      {"cut_at_last_cr", lines, {1163 * 11 - 2, static_cast<uint32_t>(lines.size() - (1163 * 11 - 2))}},
      {"lf_cut_at_last_lf", lf_lines, {12799, static_cast<uint32_t>(lf_lines.size() - 12799)}, LineEnds::kLf},
      // No line end within the limit: after the last space, so that no word is split.
      {"no_line_end_cut_after_space", words, {2133 * 6, 2133 * 6, 30000 - 2 * 2133 * 6}},
      {"lf_no_line_end_cut_after_space", words, {2133 * 6, 2133 * 6, 30000 - 2 * 2133 * 6}, LineEnds::kLf},
      {"bare_lf_in_crlf_file_cut_after_it", "x\n" + std::string(20000, 'a'), {2, 12800, 7200}},
      {"no_space_nor_line_end", std::string(30000, 'a'), {12800, 12800, 4400}},
      {"only_cr_is_first_byte", "\r" + std::string(20000, 'a'), {12800, 7201}},
      {"lf_only_lf_is_first_byte", "\n" + std::string(20000, 'a'), {1, 12800, 7200}, LineEnds::kLf},
  };
  for (const LongCase& c : kLong) {
    for (size_t block : std::vector<size_t>{5, 4096, search::kInputBufferBytes}) {
      Paragraphs got = read_all(c.bytes, block, c.ends);
      std::vector<uint32_t> counts;
      std::string joined;
      for (auto& [n, text] : got) counts.push_back(n);
      EXPECT_EQ(counts, c.counts) << c.name << " block " << block;
    }
  }
  // The next paragraph after a cut begins with the CR LF the cut stopped at.
  Paragraphs got = read_all(lines, 4096);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].second, lines.substr(0, 1163 * 11 - 2));
  EXPECT_EQ(got[1].second.substr(0, 4), "\r\nab");
  got = read_all(lf_lines, 4096, LineEnds::kLf);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].second.substr(0, 3), "\nab");
  got = read_all(words, 4096);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].second.substr(got[0].second.size() - 6), "words ");
  EXPECT_EQ(got[1].second.substr(0, 6), "words ");
}

// The same rules over bytes in memory, as the read-ahead splits its blocks: the same paragraphs as the read, and
// an end looked for among fewer of the bytes after the paragraph's start is either not settled yet or the same.
Paragraphs split_in_place(const std::string& bytes, LineEnds ends) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  Paragraphs out;
  uint32_t at = 0;
  while (at < bytes.size()) {
    const uint32_t left = static_cast<uint32_t>(bytes.size()) - at;
    const search::ParagraphEnd end = search::find_paragraph_end(data + at, left, true, ends);
    if (end.consumed == 0 || end.text > end.consumed) {
      ADD_FAILURE() << "no end found at " << at;
      break;
    }
    for (uint32_t prefix : {1u, end.text, end.consumed, end.consumed + 1, search::kParagraphBytes, left}) {
      if (prefix > left) continue;
      const search::ParagraphEnd part = search::find_paragraph_end(data + at, prefix, false, ends);
      if (part.consumed != 0) {
        EXPECT_EQ(part.consumed, end.consumed) << "at " << at << ", " << prefix << " bytes";
        EXPECT_EQ(part.text, end.text) << "at " << at << ", " << prefix << " bytes";
      }
      if (prefix >= search::kParagraphBytes) {
        EXPECT_NE(part.consumed, 0u) << "at " << at;
      }
    }
    out.emplace_back(end.consumed, bytes.substr(at, end.text));
    at += end.consumed;
  }
  EXPECT_EQ(search::find_paragraph_end(data + at, 0, true, ends).consumed, 0u);
  return out;
}

// A whole block split at once, as the read-ahead splits it: the paragraphs find_paragraph_end finds one after
// another, also when the block stops short of the file's end or after a few paragraphs.
Paragraphs split_block(const std::string& bytes, bool file_end, LineEnds ends, uint32_t most, uint32_t* next_start) {
  most = std::min<uint32_t>(most, static_cast<uint32_t>(bytes.size()));  // no block holds more
  std::vector<uint32_t> starts(most + 1), texts(most);
  const std::vector<uint8_t> exact(bytes.begin(), bytes.end());  // a sanitizer sees any read past the block
  const uint32_t count = search::split_paragraphs(exact.data(), static_cast<uint32_t>(exact.size()), file_end, ends,
                                                  most, starts.data(), texts.data());
  Paragraphs out;
  for (uint32_t k = 0; k < count; ++k) out.emplace_back(starts[k + 1] - starts[k], bytes.substr(starts[k], texts[k]));
  *next_start = starts[count];
  return out;
}

void expect_block_split_as_one_by_one(const std::string& bytes, LineEnds ends) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t cut : {bytes.size(), bytes.size() / 2, bytes.size() / 3 + 1}) {
    const std::string block = bytes.substr(0, cut);
    for (bool file_end : {true, false}) {
      for (uint32_t most : {1u, 3u, 1000000u}) {
        Paragraphs expected;
        uint32_t at = 0;
        while (expected.size() < most) {
          const search::ParagraphEnd end =
              search::find_paragraph_end(data + at, static_cast<uint32_t>(block.size()) - at, file_end, ends);
          if (end.consumed == 0) break;
          expected.emplace_back(end.consumed, block.substr(at, end.text));
          at += end.consumed;
        }
        uint32_t next_start = 0;
        EXPECT_EQ(split_block(block, file_end, ends, most, &next_start), expected)
            << block.substr(0, 40) << ", " << block.size() << " bytes, file end " << file_end << ", most " << most;
        EXPECT_EQ(next_start, at);
      }
    }
  }
}

TEST(ParagraphSplit, InMemory_SameParagraphsAsTheRead) {
  std::vector<std::string> files = {repeated("abcdefghi\r\n", 30000), repeated("abcdefghi\n", 30000),
                                    repeated("words ", 30000), repeated("a\n\n", 30000), std::string(30000, 'a'),
                                    "\r" + std::string(20000, 'a'), "\n" + std::string(20000, 'a'),
                                    std::string(12799, 'a') + "\n\r\n\r\nb",  // a line end as byte 12,800
                                    std::string(12799, 'a') + "\n\n\nb",
                                    std::string(12798, 'a') + "\r\n" + "1\r\n", std::string(12796, 'a') + "\r\n\r\n1",
                                    std::string(12797, 'a') + "\n\n1"};
  for (const Case& c : cases()) files.push_back(c.bytes);
  for (const std::string& f : files) {
    for (LineEnds ends : {LineEnds::kCrLf, LineEnds::kLf}) {
      EXPECT_EQ(split_in_place(f, ends), read_all(f, search::kInputBufferBytes, ends)) << f.substr(0, 40);
      expect_block_split_as_one_by_one(f, ends);
    }
  }
}

}  // namespace
