// The command-line options, the screen layout, the progress line's text and the paged writing of the usage text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/fake_host.h"
#include "viewer/exit_routine.h"
#include "viewer/progress.h"
#include "viewer/settings.h"
#include "viewer/texts.h"
#include "viewer/viewer_state.h"

namespace {

// The arguments start with the file name and VGA, without a program name, so the 2 makes reading
// begin at the first option. The argv pointers refer to the strings in args, which must stay
// unchanged until read_options returns.
viewer::Settings read(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  viewer::Settings s;
  viewer::read_options(s, static_cast<int>(argv.size()), argv.data(), 2);
  return s;
}

TEST(Options, Cases_SetStyleColoursAndSlant) {
  struct Case {
    std::vector<std::string> args;
    bool old_style;
    uint8_t c1, c2, cw1, cw2, cw3;
    bool italic;
  };
  // Options go by position: an optional style word starting with o, then c1, c2, cw1, cw2, cw3,
  // then the slant word. Numbers are read leniently and cut to four bits: 20 gives 4, x gives 0,
  // -1 gives 15 and +3z gives 3. Options left out keep their defaults, and in the sixth place even
  // the word anything turns the slant off.
  const Case kCases[] = {
      {{"F.TXT", "VGA"}, false, 14, 2, 1, 6, 0, true},
      {{"F.TXT", "VGA", "O", "15", "2", "1", "6", "0", "noi"}, true, 15, 2, 1, 6, 0, false},
      {{"F.TXT", "VGA", "old"}, true, 14, 2, 1, 6, 0, true},
      {{"F.TXT", "VGA", "noi"}, false, 0, 2, 1, 6, 0, true},       // noi without colours is c1
      {{"F.TXT", "VGA", "20", "x", " -1", "+3z"}, false, 4, 0, 15, 3, 0, true},
      {{"F.TXT", "VGA", "1", "2", "3", "4", "5", "anything"}, false, 1, 2, 3, 4, 5, false},
      {{"F.TXT", "VGA", "99999999999999999999"}, false, 15, 2, 1, 6, 0, true},  // no overflow: low four bits
  };
  for (const Case& c : kCases) {
    viewer::Settings s = read(c.args);
    EXPECT_EQ(s.old_style, c.old_style) << c.args.size();
    EXPECT_EQ(std::vector<int>({s.c1, s.c2, s.cw1, s.cw2, s.cw3}),
              std::vector<int>({c.c1, c.c2, c.cw1, c.cw2, c.cw3}));
    EXPECT_EQ(s.italic, c.italic);
  }
}

TEST(Layout, ScreenHeights_GiveWindowsAndStatusLine) {
  struct Case {
    uint16_t height, upper, lower, status;
  };
  // In these rows the status line takes the last 24 pixel rows, and the upper window gets half of
  // the rest, rounded up to a multiple of 8. For 350 that is 326 left, half is 163, so 168 above
  // and 158 below.
  const Case kCases[] = {{480, 232, 224, 456}, {350, 168, 158, 326}, {600, 288, 288, 576}, {347, 168, 155, 323}};
  for (const Case& c : kCases) {
    viewer::Layout l = viewer::compute_layout(640, c.height);
    EXPECT_EQ(l.upper_height_px, c.upper);
    EXPECT_EQ(l.lower_y_px, c.upper);
    EXPECT_EQ(l.lower_height_px, c.lower);
    EXPECT_EQ(l.status_y_px, c.status);
  }
}

TEST(Progress, Counts_FiveDigitsOrMore) {
  char text[viewer::kProgressTextBytes];
  // Five digits is a minimum width filled with zeros, not a limit: 42 becomes 00042, while 1234567
  // is written in full.
  viewer::format_progress(text, 42, 0);
  EXPECT_STREQ(text, " 00042 thEdinEn.   00000 kandEn.");
  viewer::format_progress(text, 1234567, 70000);
  EXPECT_STREQ(text, " 1234567 thEdinEn.   70000 kandEn.");
}

// Records how much standard output had been written at every key wait.
struct PagingHost : pc::FakeHost {
  std::vector<size_t> written_at_wait;
  void wait_for_key(pc::Machine& m, uint32_t polls) override {
    // The size is noted before the base class handles the wait, so it shows exactly what was out
    // when the pause began.
    written_at_wait.push_back(stdout_text.size());
    FakeHost::wait_for_key(m, polls);
  }
};

// Where the 23rd, 46th, ... line end of `text` begins.
std::vector<size_t> page_stops(const std::string& text) {
  std::vector<size_t> stops;
  int lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && ++lines % 23 == 0) stops.push_back(i);
  }
  return stops;
}

TEST(Paging, UsageTextStopsBeforeEvery23rdLineEnd) {
  PagingHost host;
  auto m = pc::make_machine(host, false);
  viewer::Viewer v(*m);
  viewer::write_text(v, pc::kStdout, viewer::kUsageText, true);
  // The pauses must leave no trace in standard output, which has to equal the usage text byte for
  // byte.
  EXPECT_EQ(host.stdout_text, viewer::kUsageText);
  const std::vector<size_t> stops = page_stops(viewer::kUsageText);
  // Four stops mean at least 92 line ends, so the comparison below covers repeated pages and not
  // just the first.
  ASSERT_GE(stops.size(), 4u);
  EXPECT_EQ(host.written_at_wait, stops);
  // Unpaged, it never waits.
  host.written_at_wait.clear();
  viewer::write_text(v, pc::kStdout, viewer::kUsageText, false);
  EXPECT_TRUE(host.written_at_wait.empty());
}

}  // namespace
