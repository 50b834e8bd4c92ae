// The form an input file is read in: its line ends from its bytes (LF only where it holds no CR at all, also
// past the first block read), and a stream that still reads the file from its start afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/search/file_form.h"
#include "search/memory_files.h"

namespace {

using search::LineEnds;

std::string repeated(const std::string& unit, size_t size) {
  std::string out;
  while (out.size() < size) out += unit;
  return out;
}

TEST(FileForm, LineEnds_LfOnlyWithoutAnyCr) {
  struct Case {
    const char* name;
    std::string bytes;
    LineEnds expected;
  };
  const std::string past_block = repeated("naan\n", 3 * search::kInputBufferBytes);
  const Case kCases[] = {
      {"crlf", "naan\r\navan\r\n", LineEnds::kCrLf},
      {"lf", "naan\navan\n", LineEnds::kLf},
      {"mixed", "naan\navan\r\n", LineEnds::kCrLf},
      {"empty", "", LineEnds::kCrLf},
      {"one line without an end", "naan", LineEnds::kLf},
      {"lf past the first block", past_block, LineEnds::kLf},
      {"a cr past the first block", past_block + "\r\n", LineEnds::kCrLf},
  };
  for (uint32_t most_per_read : {7u, UINT32_MAX}) {
    for (const Case& c : kCases) {
      search_test::MemorySource files;
      files.most_per_read = most_per_read;
      files.files["F.TXT"] = c.bytes;
      search::InputStream s;
      s.files = &files;
      ASSERT_TRUE(search::stream_open(s, "F.TXT"));
      EXPECT_EQ(search::settle_form(s, "F.TXT").line_ends, c.expected) << c.name;
      // The stream reads the file from its start, through to its end.
      std::vector<uint8_t> text(search::kParagraphBytes + 1);
      uint64_t read = 0;
      for (search::ParagraphEnd end; (end = search::read_paragraph(s, c.expected, text.data())).consumed != 0;) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), 4), c.bytes.substr(read, 4)) << c.name;
        read += end.consumed;
      }
      EXPECT_EQ(read, c.bytes.size()) << c.name;
    }
  }
}

TEST(FileForm, Format_FontEncodingsByName) {
  search_test::MemorySource files;
  files.files["W.MYL"] = "kI\n";
  search::InputStream s;
  s.files = &files;
  ASSERT_TRUE(search::stream_open(s, "W.MYL"));
  const search::FileForm form = search::settle_form(s, "W.MYL");
  EXPECT_EQ(form.format, search::InputFormat::kMylai);
  EXPECT_EQ(form.line_ends, LineEnds::kLf);
}

}  // namespace
