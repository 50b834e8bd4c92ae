// The paragraph read: where paragraphs end, what their text holds, and the cut of over-long paragraphs, each
// case read through buffers of several sizes so that a block boundary may fall anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/search/paragraph.h"
#include "corpus/romanized_corpus.h"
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

// A whole block split at once, as the read-ahead splits it, by every form of the split that this processor runs
// (they must agree): the paragraphs find_paragraph_end finds one after another, also when the block stops short
// of the file's end or after a few paragraphs.
Paragraphs split_block(const std::string& bytes, bool file_end, LineEnds ends, uint32_t most, uint32_t* next_start) {
  most = std::min<uint32_t>(most, static_cast<uint32_t>(bytes.size()));  // no block holds more
  const std::vector<uint8_t> exact(bytes.begin(), bytes.end());  // a sanitizer sees any read past the block
  Paragraphs first;
  for (uint32_t form = 0; form < search::split_forms(); ++form) {
    std::vector<uint32_t> starts(most + 1), texts(most);
    const uint32_t count = search::split_paragraphs_in_form(form, exact.data(), static_cast<uint32_t>(exact.size()),
                                                            file_end, ends, most, starts.data(), texts.data());
    Paragraphs out;
    for (uint32_t k = 0; k < count; ++k) out.emplace_back(starts[k + 1] - starts[k], bytes.substr(starts[k], texts[k]));
    if (form == 0) {
      first = out;
      *next_start = starts[count];
    } else {
      EXPECT_EQ(out, first) << "form " << form;
      EXPECT_EQ(starts[count], *next_start) << "form " << form;
    }
  }
  // What the read-ahead calls: the widest form.
  std::vector<uint32_t> starts(most + 1), texts(most);
  const uint32_t count = search::split_paragraphs(exact.data(), static_cast<uint32_t>(exact.size()), file_end, ends,
                                                  most, starts.data(), texts.data());
  EXPECT_EQ(count, first.size());
  return first;
}

// The block's first `cut` bytes split at once give the paragraphs that find_paragraph_end gives one after another
// over them, at most `most` of them, and the next start after them.
void expect_split_as_one_by_one(const std::string& bytes, size_t cut, bool file_end, uint32_t most, LineEnds ends) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::string block = bytes.substr(0, cut);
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
      << block.substr(0, 40) << ", " << block.size() << " bytes, file end " << file_end << ", most " << most
      << ", LF " << (ends == LineEnds::kLf);
  EXPECT_EQ(next_start, at);
}

void expect_block_split_as_one_by_one(const std::string& bytes, LineEnds ends) {
  for (size_t cut : {bytes.size(), bytes.size() / 2, bytes.size() / 3 + 1}) {
    for (bool file_end : {true, false}) {
      for (uint32_t most : {1u, 3u, 1000000u}) expect_split_as_one_by_one(bytes, cut, file_end, most, ends);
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

// The split looks at the bytes 64 at a time and gathers the line ends of 4,096 of them before it takes them:
// each way a paragraph can end, placed across those edges and cut off by the block's end at every byte of it.
TEST(ParagraphSplit, EndsAtScanEdges_SplitAsOneByOne) {
  struct Motif {
    const char* name;
    std::string bytes;  // what follows the filler of the first paragraph
  };
  const std::vector<Motif> motifs = {
      {"blank_line", "\r\n\r\nb\r\n"},       {"digit_line", "\r\n1 b\r\n"},
      {"blank_lines", "\r\n\r\n\r\n\r\nb"},  {"blank_line_digit", "\r\n\r\n2\r\nc"},
      {"lf_blank_line", "\n\nb\n"},             {"lf_digit_line", "\n1 b\n"},
      {"lf_blank_lines", "\n\n\n\nb"},          {"lf_blank_line_digit", "\n\n2\nc"},
      {"bare_cr", "\r\r\n\rb\r\n"},           {"digit_lines", "\n1\n2\n3\r\n4\r\n\r\n5\n\n"},
  };
  std::vector<size_t> fillers;
  for (size_t k = 0; k < 70; ++k) fillers.push_back(k);
  for (size_t k = 4085; k < 4100; ++k) fillers.push_back(k);
  for (const Motif& m : motifs) {
    for (size_t filler : fillers) {
      const std::string bytes = std::string(filler, 'a') + m.bytes + "z 1";
      for (LineEnds ends : {LineEnds::kCrLf, LineEnds::kLf}) {
        SCOPED_TRACE(std::string(m.name) + " after " + std::to_string(filler) + " bytes");
        for (size_t cut = filler; cut <= bytes.size(); ++cut) {
          for (bool file_end : {true, false}) expect_split_as_one_by_one(bytes, cut, file_end, 1000000u, ends);
        }
        expect_split_as_one_by_one(bytes, bytes.size(), true, 1, ends);
      }
    }
  }
}

// Many line ends that may end a paragraph in every 64 bytes, paragraphs that reach the size limit just before,
// at or after a line end, and runs of text that no line end ends: blocks of random bytes of a small alphabet,
// of generated text and of long lines, split whole and at odd sizes.
TEST(ParagraphSplit, DenseAndLongParagraphs_SplitAsOneByOne) {
  std::vector<std::string> files = {repeated("1\n", 9000), repeated("\r\n", 9000), repeated("1\r\n\r\n", 5000),
                                    repeated("\n", 20000), corpus::make_text(40000)};
  std::string lf_text = files.back();
  lf_text.erase(std::remove(lf_text.begin(), lf_text.end(), '\r'), lf_text.end());
  files.push_back(lf_text);
  for (uint32_t length = search::kParagraphBytes - 4; length <= search::kParagraphBytes + 2; ++length) {
    for (const char* tail : {"\r\n\r\nb\r\n", "\n\nb\n", "\r\n1\r\n", "\n1\n"}) {
      files.push_back(std::string(length, 'a') + tail + repeated("c\r\n\r\n1\n\n", 300));
    }
  }
  // A long paragraph without an end before many short ones: the scan goes on past the cut.
  files.push_back(std::string(30000, 'a') + repeated("x\r\n\r\n", 2000));
  corpus::Lcg rng{5};
  // With the bytes either side of the digits, '/' and ':'.
  for (const char* alphabet : {"a\r\n1 ", "a\r\n\n/09:", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa \r\n\n1"}) {
    const auto letters = static_cast<uint32_t>(std::strlen(alphabet));
    std::string random;
    for (int k = 0; k < 60000; ++k) random += alphabet[rng.next(letters)];
    files.push_back(random);
  }
  std::string rare_line_ends;  // paragraphs longer than the limit, cut at one of few line ends
  for (int k = 0; k < 60000; ++k) rare_line_ends += rng.next(3000) == 0 ? "\r\n\r\n" : rng.next(5000) == 0 ? "\n1" : "a";
  files.push_back(rare_line_ends);
  for (const std::string& f : files) {
    for (LineEnds ends : {LineEnds::kCrLf, LineEnds::kLf}) {
      expect_block_split_as_one_by_one(f, ends);
      for (size_t cut : {size_t{4095}, size_t{4097}, size_t{12801}, f.size() - 1}) {
        expect_split_as_one_by_one(f, std::min(cut, f.size()), false, 1000000u, ends);
      }
      expect_split_as_one_by_one(f, f.size(), true, 200u, ends);
    }
  }
}

}  // namespace
