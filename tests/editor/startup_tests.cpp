// The command-line options after the adapter keyword, and the paged writing of the usage text and messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/exit.h"
#include "editor/startup.h"
#include "pc/fake_host.h"
#include "pc/pc.h"

namespace {

// Feeds hand-made command lines to the option reader and a fixed text to the paged writer, and
// compares what comes out with values worked out by hand. Each case builds a new editor, so no
// setting carries over from one to the next. The paging test works through a host that notes the
// output size at each key wait, which turns the place of a pause into a byte count.
struct Colours {
  bool old_style;
  int c1, c2, cw1, cw2, cw3;
};

// The words come in by value because argv needs writable char pointers; they point into this copy,
// which lives until the settings have been read.
Colours options_of(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  auto e = std::make_unique<editor::Editor>();
  editor::read_options(*e, static_cast<int>(argv.size()), argv.data());
  const editor::Settings& s = e->settings;
  return {e->display.old_style, s.c1, s.c2, s.cw1, s.cw2, s.cw3};
}

// Records how much standard output had been written at every key wait.
struct PagingHost : pc::FakeHost {
  std::vector<size_t> written_at_wait;
  void wait_for_key(pc::Machine& m, uint32_t polls) override {
    written_at_wait.push_back(stdout_text.size());
    FakeHost::wait_for_key(m, polls);
  }
};

}  // namespace

TEST(Options, ColourWordsAndOldStyle) {
  // Missing numbers leave the defaults 14, 2, 1, 0, 1. Numbers keep their low four bits: 17 gives
  // 1, 100 gives 4, -1 gives 15. A word without digits counts as 0 and still takes its place,
  // while the old-style word takes none.
  const struct {
    std::vector<std::string> words;
    Colours expected;
  } cases[] = {
      {{"kirnu", "f.txt", "VGA"}, {false, 14, 2, 1, 0, 1}},
      {{"kirnu", "f.txt", "VGA", "15", "4"}, {false, 15, 4, 1, 0, 1}},
      {{"kirnu", "f.txt", "VGA", "o", "17", "0", "2"}, {true, 1, 0, 2, 0, 1}},
      {{"kirnu", "f.txt", "VGA", "Old", "3"}, {true, 3, 2, 1, 0, 1}},
      {{"kirnu", "f.txt", "VGA", "7", "7", "7", "7", "100"}, {false, 7, 7, 7, 7, 4}},
      {{"kirnu", "f.txt", "VGA", "red", " \t+9x", "-1"}, {false, 0, 9, 15, 0, 1}},
  };
  for (const auto& c : cases) {
    const Colours got = options_of(c.words);
    const std::string what = c.words.size() > 3 ? c.words[3] : "none";
    EXPECT_EQ(got.old_style, c.expected.old_style) << what;
    EXPECT_EQ(got.c1, c.expected.c1) << what;
    EXPECT_EQ(got.c2, c.expected.c2) << what;
    EXPECT_EQ(got.cw1, c.expected.cw1) << what;
    EXPECT_EQ(got.cw2, c.expected.cw2) << what;
    EXPECT_EQ(got.cw3, c.expected.cw3) << what;
  }
}

TEST(Paging, ScreenStopsBeforeEvery23rdLineEndPrinterNever) {
  std::string text;
  for (int k = 0; k < 50; ++k) text += "line\n";
  const size_t line_bytes = 6;  // "line" CR LF
  {
    PagingHost host;
    auto m = pc::make_machine(host, false);
    auto e = std::make_unique<editor::Editor>();
    e->display.machine = m.get();
    editor::write_text_paged(*e, pc::kStdout, text.c_str(), 22);
    // The waits are 23 line ends apart, at 22 and 45; the next would be at 68, past the 50 lines.
    // The assertion stops the test here because the lines below index both entries.
    ASSERT_EQ(host.written_at_wait.size(), 2u);
    EXPECT_EQ(host.written_at_wait[0], 22 * line_bytes + 4);  // 22 lines and the text of the 23rd
    EXPECT_EQ(host.written_at_wait[1], 45 * line_bytes + 4);
    EXPECT_EQ(host.stdout_text.size(), 50 * line_bytes);
  }
  {
    PagingHost host;
    auto m = pc::make_machine(host, false);
    auto e = std::make_unique<editor::Editor>();
    e->display.machine = m.get();
    editor::write_text_paged(*e, pc::kStdprn, text.c_str(), 9999);
    EXPECT_TRUE(host.written_at_wait.empty());
    EXPECT_EQ(host.printed.size(), 50 * line_bytes);
  }
}
