// The stream over the file table: the pass's counters and length stack, going to a match, stepping back and
// forward across file ends and past files that do not open, and coming back to a remembered place.
#include <gtest/gtest.h>

#include <string>

#include "viewer/collection.h"
#include "viewer/memory_files.h"

namespace {

using viewer::Collection;

// Three files: A.TXT with paragraphs a1 a2, B.TXT with b1, C.TXT with c1 c2.
class CollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.files["A.TXT"] = "a1\r\n\r\na2\r\n";
    files.files["B.TXT"] = "b1\r\n";
    files.files["C.TXT"] = "c1\r\n\r\nc2\r\n";
    viewer::collection_init(c, files);
    c.names = {"A.TXT", "B.TXT", "C.TXT"};
    viewer::reset_pass(c);
  }
  std::string text() const { return reinterpret_cast<const char*>(c.text.data()); }
  // Reads the whole table as the pass does; returns the paragraph texts joined with '|'.
  std::string read_pass() {
    std::string seen;
    while (c.index < c.names.size()) {
      if (viewer::open_for_pass(c) != viewer::OpenResult::kOpened) return seen + "!";
      while (viewer::read_next(c) != 0) seen += text() + "|";
      ++c.index;
    }
    return seen;
  }
  viewer_test::MemoryFiles files;
  Collection c;
};

TEST_F(CollectionTest, Pass_CountsParagraphsAndStacksLengths) {
  EXPECT_EQ(read_pass(), "a1\r\n|a2\r\n|b1\r\n|c1\r\n|c2\r\n|");
  EXPECT_EQ(c.paragraph_counter, 5u);
  EXPECT_EQ(c.lengths, (std::vector<uint16_t>{6, 4, 4, 6, 4}));
}

TEST_F(CollectionTest, Pass_SkipsUnopenableFileButStopsAtUnopenableLast) {
  files.unopenable.insert("B.TXT");
  EXPECT_EQ(read_pass(), "a1\r\n|a2\r\n|c1\r\n|c2\r\n|");
  viewer::reset_pass(c);
  files.unopenable = {"C.TXT"};
  EXPECT_EQ(read_pass(), "a1\r\n|a2\r\n|b1\r\n|!");
  EXPECT_EQ(c.names[c.index], "C.TXT");
}

// Reads the next paragraph of the pass, moving on to the next file at the end of one.
void next_paragraph(Collection& c) {
  if (!c.stream.open) viewer::open_for_pass(c);
  while (viewer::read_next(c) == 0) {
    ++c.index;
    viewer::open_for_pass(c);
  }
}

// Reads the pass from its start up to paragraph `n` (0-based) and leaves it on show.
void read_to(Collection& c, int n) {
  for (int k = 0; k <= n; ++k) next_paragraph(c);
}

TEST_F(CollectionTest, Steps_CrossFileEndsBothWays) {
  struct Step {
    bool back;
    const char* shows;
  };
  // From c1: back to b1, a2, a1, a1 (the first of the pass shows itself again), then forward to the end and
  // past it (the last paragraph again).
  const Step kSteps[] = {{true, "b1\r\n"},  {true, "a2\r\n"},  {true, "a1\r\n"},  {true, "a1\r\n"},
                         {false, "a2\r\n"}, {false, "b1\r\n"}, {false, "c1\r\n"}, {false, "c2\r\n"},
                         {false, "c2\r\n"}, {true, "c1\r\n"},  {false, "c2\r\n"}};
  read_to(c, 3);
  ASSERT_EQ(text(), "c1\r\n");
  for (const Step& step : kSteps) {
    EXPECT_TRUE(step.back ? viewer::step_back(c) : viewer::step_forward(c));
    EXPECT_EQ(text(), step.shows);
  }
  EXPECT_EQ(c.paragraph_counter, 5u);
}

TEST_F(CollectionTest, Steps_SkipFileThatNoLongerOpens) {
  read_to(c, 2);  // b1
  files.unopenable.insert("B.TXT");
  ASSERT_TRUE(viewer::step_back(c));  // b1's file is open; a2 is in A
  EXPECT_EQ(text(), "a2\r\n");
  ASSERT_TRUE(viewer::step_forward(c));  // B no longer opens: on to C
  EXPECT_EQ(text(), "c1\r\n");
}

TEST_F(CollectionTest, Steps_EmptyLastFileShowsLastParagraphAgain) {
  files.files["D.TXT"] = "";
  c.names.push_back("D.TXT");
  read_to(c, 4);  // c2
  ASSERT_TRUE(viewer::step_forward(c));
  EXPECT_EQ(text(), "c2\r\n");
  ASSERT_TRUE(viewer::step_back(c));
  EXPECT_EQ(text(), "c1\r\n");
}

TEST_F(CollectionTest, GoToMatchAndReturn_RestoreFileCountersAndPosition) {
  read_to(c, 1);  // a2 is match 0
  viewer::record_match(c);
  c.match_counter = 1;
  next_paragraph(c);
  next_paragraph(c);  // c1 is match 1
  viewer::record_match(c);
  viewer::Place at_c1 = viewer::current_place(c);
  c.match_counter = 2;
  ASSERT_TRUE(viewer::go_to_match(c, 0));
  EXPECT_EQ(text(), "a2\r\n");
  EXPECT_EQ(c.paragraph_counter, 2u);
  EXPECT_EQ(c.names[c.index], "A.TXT");
  ASSERT_TRUE(viewer::return_to(c, at_c1));
  ASSERT_EQ(viewer::read_next(c), 4u);
  EXPECT_EQ(text(), "c2\r\n");
  EXPECT_EQ(c.paragraph_counter, 5u);
  files.unopenable.insert("A.TXT");
  EXPECT_FALSE(viewer::go_to_match(c, 0));
  EXPECT_FALSE(viewer::go_to_match(c, 7));
}

}  // namespace

// One file of 5 GB: zeros, then `tail`. Only the tail is held; reads of the zeros give zeros.
class FarFile : public viewer::FileService {
 public:
  static constexpr uint64_t kGap = 5ull << 30;
  std::string tail;
  bool open(const char* name, uint16_t* handle) override {
    *handle = 7;
    position_ = 0;
    return std::string(name) == "FAR.TXT";
  }
  uint32_t read(uint16_t, void* buffer, uint32_t count) override {
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t n = 0;
    for (; n < count && position_ < kGap + tail.size(); ++n, ++position_) {
      out[n] = position_ < kGap ? 0 : static_cast<uint8_t>(tail[position_ - kGap]);
    }
    return n;
  }
  uint64_t seek(uint16_t, uint64_t position) override { return position_ = position; }
  uint64_t size(uint16_t) override { return kGap + tail.size(); }
  void close(uint16_t) override {}
  uint32_t find_size(const char*) override { return 0; }
  uint16_t create(const char*, uint16_t*) override { return pc::kDosAccessDenied; }
  bool write(uint16_t, const void*, uint32_t) override { return false; }

 private:
  uint64_t position_ = 0;
};

TEST(FarPositions, MatchesAndStepsBeyondFourGigabytes_KeepTheirPlace) {
  FarFile far;
  far.tail = "\r\n\r\nnaan a\r\n\r\nkal b\r\n";
  Collection c;
  viewer::collection_init(c, far);
  c.names = {"FAR.TXT"};
  viewer::reset_pass(c);
  ASSERT_EQ(viewer::open_for_pass(c), viewer::OpenResult::kOpened);
  viewer::stream_seek(c.stream, FarFile::kGap - 2);  // two zeros, then the tail
  auto text = [&] { return std::string(reinterpret_cast<const char*>(c.text.data())); };
  ASSERT_EQ(viewer::read_next(c), 6u);  // the zeros and the blank line
  ASSERT_EQ(viewer::read_next(c), 10u);
  ASSERT_EQ(text(), "naan a\r\n");
  viewer::record_match(c);
  EXPECT_EQ(c.matches[0].start, FarFile::kGap + 4);
  c.match_counter = 1;
  const viewer::Place after = viewer::current_place(c);
  EXPECT_EQ(after.position, FarFile::kGap + 14);
  ASSERT_TRUE(viewer::step_forward(c));
  EXPECT_EQ(text(), "kal b\r\n");
  ASSERT_TRUE(viewer::step_back(c));
  EXPECT_EQ(text(), "naan a\r\n");
  ASSERT_TRUE(viewer::step_forward(c));
  ASSERT_TRUE(viewer::go_to_match(c, 0));
  EXPECT_EQ(text(), "naan a\r\n");
  EXPECT_EQ(viewer::stream_position(c.stream), after.position);
  ASSERT_TRUE(viewer::return_to(c, after));
  ASSERT_EQ(viewer::read_next(c), 7u);
  EXPECT_EQ(text(), "kal b\r\n");
}
