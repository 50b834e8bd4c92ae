// The paragraph read: where paragraphs end, what their text holds, and the cut of over-long paragraphs, each
// case read through buffers of several sizes so that a block boundary may fall anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "viewer/memory_files.h"
#include "viewer/paragraph.h"

namespace {

using Paragraphs = std::vector<std::pair<uint32_t, std::string>>;

Paragraphs read_all(const std::string& bytes, size_t buffer_bytes, bool* eof_at_end = nullptr) {
  viewer_test::MemoryFiles files;
  files.files["F.TXT"] = bytes;
  viewer::InputStream s;
  s.files = &files;
  s.buffer.resize(buffer_bytes);
  EXPECT_TRUE(viewer::stream_open(s, "F.TXT"));
  std::vector<uint8_t> text(viewer::kParagraphBytes + 1);
  Paragraphs out;
  for (int guard = 0; guard < 100000; ++guard) {
    uint32_t n = viewer::read_paragraph(s, text.data());
    if (n == 0) break;
    out.emplace_back(n, std::string(reinterpret_cast<const char*>(text.data())));
    if (eof_at_end) *eof_at_end = s.eof;
  }
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  Paragraphs expected;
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
  };
  return kCases;
}

TEST(ParagraphRead, Cases_GiveCountsAndTextsAtAnyBlockSize) {
  for (const Case& c : cases()) {
    for (size_t block : std::vector<size_t>{1, 2, 3, 7, viewer::kInputBufferBytes}) {
      EXPECT_EQ(read_all(c.bytes, block), c.expected) << c.name << " block " << block;
    }
  }
}

TEST(ParagraphRead, EndOfFile_SetByLookAheadAfterLastLine) {
  bool eof = false;
  read_all("A\r\n\r\nB\r\n", 3, &eof);
  EXPECT_TRUE(eof);
  read_all("A\r\n\r\n", 3, &eof);  // ended by its blank line: the end is not seen yet
  EXPECT_FALSE(eof);
}

// Over-long paragraphs: every byte is read once, each paragraph at most 12,800 bytes, and the pass ends.
struct LongCase {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> counts;
};

TEST(ParagraphRead, LongParagraphs_CutAndEveryByteReadOnce) {
  std::string lines;
  while (lines.size() < 20000) lines += "abcdefghi\r\n";  // 11-byte lines, no blank line
  const std::vector<LongCase> kLong = {
      // 12,800 = 1163 * 11 + 7: the last CR within the limit is byte 1163 * 11 - 2.
      {"cut_at_last_cr", lines, {1163 * 11 - 2, static_cast<uint32_t>(lines.size() - (1163 * 11 - 2))}},
      {"no_cr_at_all", std::string(30000, 'a'), {12800, 12800, 4400}},
      {"only_cr_is_first_byte", "\r" + std::string(20000, 'a'), {12800, 7201}},
  };
  for (const LongCase& c : kLong) {
    for (size_t block : std::vector<size_t>{5, 4096, viewer::kInputBufferBytes}) {
      Paragraphs got = read_all(c.bytes, block);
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
}

// The same rules over bytes in memory, as the read-ahead splits its blocks: the same paragraphs as the read, and
// an end looked for among fewer of the bytes after the paragraph's start is either not settled yet or the same.
Paragraphs split_in_place(const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  Paragraphs out;
  uint32_t at = 0;
  while (at < bytes.size()) {
    const uint32_t left = static_cast<uint32_t>(bytes.size()) - at;
    const viewer::ParagraphEnd end = viewer::find_paragraph_end(data + at, left, true);
    if (end.consumed == 0 || end.text > end.consumed) {
      ADD_FAILURE() << "no end found at " << at;
      break;
    }
    for (uint32_t prefix : {1u, end.text, end.consumed, end.consumed + 1, viewer::kParagraphBytes, left}) {
      if (prefix > left) continue;
      const viewer::ParagraphEnd part = viewer::find_paragraph_end(data + at, prefix, false);
      if (part.consumed != 0) {
        EXPECT_EQ(part.consumed, end.consumed) << "at " << at << ", " << prefix << " bytes";
        EXPECT_EQ(part.text, end.text) << "at " << at << ", " << prefix << " bytes";
      }
      if (prefix >= viewer::kParagraphBytes) {
        EXPECT_NE(part.consumed, 0u) << "at " << at;
      }
    }
    out.emplace_back(end.consumed, bytes.substr(at, end.text));
    at += end.consumed;
  }
  EXPECT_EQ(viewer::find_paragraph_end(data + at, 0, true).consumed, 0u);
  return out;
}

// A whole block split at once, as the read-ahead splits it: the paragraphs find_paragraph_end finds one after
// another, also when the block stops short of the file's end or after a few paragraphs.
Paragraphs split_block(const std::string& bytes, bool file_end, uint32_t most, uint32_t* next_start) {
  most = std::min<uint32_t>(most, static_cast<uint32_t>(bytes.size()));  // no block holds more
  std::vector<uint32_t> starts(most + 1), texts(most);
  const std::vector<uint8_t> exact(bytes.begin(), bytes.end());  // a sanitizer sees any read past the block
  const uint32_t count = viewer::split_paragraphs(exact.data(), static_cast<uint32_t>(exact.size()), file_end, most,
                                                  starts.data(), texts.data());
  Paragraphs out;
  for (uint32_t k = 0; k < count; ++k) out.emplace_back(starts[k + 1] - starts[k], bytes.substr(starts[k], texts[k]));
  *next_start = starts[count];
  return out;
}

void expect_block_split_as_one_by_one(const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t cut : {bytes.size(), bytes.size() / 2, bytes.size() / 3 + 1}) {
    const std::string block = bytes.substr(0, cut);
    for (bool file_end : {true, false}) {
      for (uint32_t most : {1u, 3u, 1000000u}) {
        Paragraphs expected;
        uint32_t at = 0;
        while (expected.size() < most) {
          const viewer::ParagraphEnd end =
              viewer::find_paragraph_end(data + at, static_cast<uint32_t>(block.size()) - at, file_end);
          if (end.consumed == 0) break;
          expected.emplace_back(end.consumed, block.substr(at, end.text));
          at += end.consumed;
        }
        uint32_t next_start = 0;
        EXPECT_EQ(split_block(block, file_end, most, &next_start), expected)
            << block.substr(0, 40) << ", " << block.size() << " bytes, file end " << file_end << ", most " << most;
        EXPECT_EQ(next_start, at);
      }
    }
  }
}

TEST(ParagraphSplit, InMemory_SameParagraphsAsTheRead) {
  std::string lines;
  while (lines.size() < 30000) lines += "abcdefghi\r\n";
  std::vector<std::string> files = {lines, std::string(30000, 'a'), "\r" + std::string(20000, 'a'),
                                    std::string(12799, 'a') + "\n\r\n\r\nb",  // a line end as byte 12,800
                                    std::string(12798, 'a') + "\r\n" + "1\r\n", std::string(12796, 'a') + "\r\n\r\n1"};
  for (const Case& c : cases()) files.push_back(c.bytes);
  for (const std::string& f : files) {
    EXPECT_EQ(split_in_place(f), read_all(f, viewer::kInputBufferBytes)) << f.substr(0, 40);
    expect_block_split_as_one_by_one(f);
  }
}

}  // namespace
