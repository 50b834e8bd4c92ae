// Screen composition on an emulated VGA screen: rows per screen height, the cursor bar in both windows, the two
// windows scrolling apart, empty spare rows below the text, vertical placement and the key legend.
#include <gtest/gtest.h>

#include <string>

#include "editor/document_fixture.h"
#include "editor/motion.h"
#include "editor/screen.h"
#include "editor/screen_fixture.h"

using editor_test::ScreenFixture;

namespace {
constexpr int kInk = 14;       // c1
constexpr int kUpperBg = 1;    // cw1
constexpr int kLowerBg = 0;    // cw2
constexpr int kRows = 9;       // R on a 480-row screen
constexpr int kLowerTop = 24 * kRows;
}  // namespace

TEST(Screen, WindowRows_FollowScreenHeight) {
  const struct {
    uint16_t height;
    uint16_t rows;
  } cases[] = {{347, 6}, {350, 6}, {400, 7}, {410, 7}, {480, 9}, {600, 11}};
  for (const auto& c : cases) EXPECT_EQ(editor::window_rows(c.height), c.rows) << c.height;
}

TEST(Screen, CursorAtLineEnd_BarOneColumnAfterLastGlyphInBothWindows) {
  ScreenFixture f("naan\r\n");
  editor::move_end(f.doc());
  editor::redraw_lines(f.e(), 0, 1);
  const uint16_t lower_x = editor::measure_roman_px(f.e(), f.doc().bytes, 4);
  for (int y = 0; y < 24; ++y) {
    EXPECT_EQ(f.colour_at(lower_x + 1, kLowerTop + y), kInk) << "lower row " << y;
    EXPECT_EQ(f.colour_at(lower_x, kLowerTop + y), kLowerBg) << "lower row " << y;
  }
  const uint16_t upper_x = f.e().screen.cursor_x;
  ASSERT_NE(upper_x, editor::kNone);
  EXPECT_NE(upper_x, lower_x);  // the Tamil line has its own width
  for (int y = 0; y < 24; ++y) {
    EXPECT_EQ(f.colour_at(upper_x + 1, y), kInk) << "upper row " << y;
    EXPECT_EQ(f.colour_at(upper_x, y), kUpperBg) << "upper row " << y;
  }
}

TEST(Screen, RowsBelowText_AreEmptyAlsoAfterLinesGo) {
  ScreenFixture f("one\r\ntwo\r\nthree\r\n");
  EXPECT_GT(f.count(kInk, 0, kLowerTop + 2 * 24, 640, 24), 0);
  // Join the third line onto the second: the third row of both windows must be blank, not stale.
  f.doc().cursor = editor::line_start(f.doc(), 2);
  f.doc().cursor_line = 2;
  editor::backspace(f.doc());
  editor::redraw_lines(f.e(), f.doc().cursor_line, editor::kRedrawToBottom);
  for (int row = 2; row < kRows; ++row) {
    EXPECT_EQ(f.count(kUpperBg, 0, row * 24, 640, 24), 640 * 24) << "upper row " << row;
    EXPECT_EQ(f.count(kLowerBg, 0, kLowerTop + row * 24, 640, 24), 640 * 24) << "lower row " << row;
  }
}

TEST(Screen, LongLine_WindowsScrollApartAndReturnAtColumnZero) {
  // A Roman passage: the upper window measures the m's without the three characters of \et before them.
  ScreenFixture f("\\et" + std::string(120, 'm') + "\r\n");
  f.doc().cursor = 63;
  editor::redraw_lines(f.e(), 0, 1);
  const uint16_t lower = f.e().screen.lower_offset_px;
  const uint16_t upper = f.e().screen.upper_offset_px;
  EXPECT_GT(lower, 0);
  EXPECT_GT(upper, 0);
  EXPECT_NE(lower, upper);
  EXPECT_LE(lower, 1200 - 640 + 64);
  // The cursor bar stays in view in the lower window: 64 columns are left on its right.
  const uint16_t x = editor::measure_roman_px(f.e(), f.doc().bytes, 63);
  EXPECT_EQ(lower, x - 640 + 64);
  editor::move_home(f.doc());
  editor::redraw_lines(f.e(), 0, 1);
  EXPECT_EQ(f.e().screen.lower_offset_px, 0);
  EXPECT_EQ(f.e().screen.upper_offset_px, 0);
}

TEST(Screen, RedrawBelowWindows_MakesLineLastRowAndAboveMakesItFirst) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\r\n";
  ScreenFixture f(text);
  f.doc().cursor = editor::line_start(f.doc(), 20);
  f.doc().cursor_line = 20;
  editor::redraw_lines(f.e(), 20, 1);
  EXPECT_EQ(f.e().screen.top_line, 20 - kRows + 1);
  f.doc().cursor = editor::line_start(f.doc(), 5);
  f.doc().cursor_line = 5;
  editor::redraw_lines(f.e(), 5, 1);
  EXPECT_EQ(f.e().screen.top_line, 5);
}

TEST(Screen, KeyLegend_DrawnOnStatusLineAfterEveryRedraw) {
  ScreenFixture f("a\r\n");
  const int status_y = 480 - 24;
  const int legend_ink = f.count(kInk, 0, status_y, 640, 24);
  EXPECT_GT(legend_ink, 0);
  editor::draw_panel_row(f.e(), status_y, "", false);
  EXPECT_EQ(f.count(kInk, 0, status_y, 640, 24), 0);
  editor::redraw_lines(f.e(), 0, 1);
  EXPECT_EQ(f.count(kInk, 0, status_y, 640, 24), legend_ink);
}

TEST(Screen, Selection_HighlightedInLowerWindowByOffsets) {
  ScreenFixture f("abcdef\r\n");
  f.e().selection.anchor_offset = 1;
  f.e().selection.anchor_line = 0;
  f.e().selection.anchor_x = 0;
  f.doc().cursor = 4;
  editor::redraw_lines(f.e(), 0, 1);
  const uint16_t from = editor::measure_roman_px(f.e(), f.doc().bytes, 1);
  const uint16_t to = editor::measure_roman_px(f.e(), f.doc().bytes, 4);
  // The gap before b is ink (highlighted), the gap before a is not, nor the one before e.
  EXPECT_EQ(f.colour_at(from + 1, kLowerTop + 2), kInk);
  EXPECT_EQ(f.colour_at(0, kLowerTop + 2), kLowerBg);
  EXPECT_EQ(f.colour_at(to + 2, kLowerTop + 2), kLowerBg);
}

TEST(Screen, LineLongerThanBuffers_DrawsWhatFitsAndCursorStaysInView) {
  std::string line;
  for (int k = 0; k < 150; ++k) line += "naan ";  // 750 characters
  ScreenFixture f(line + "\r\nvaa\r\n");
  editor::move_end(f.doc());
  editor::redraw_lines(f.e(), 0, 1);
  EXPECT_EQ(f.doc().cursor, 750);
  EXPECT_LE(f.e().screen.lower_offset_px, 1200 - 640 + 64);
  EXPECT_LE(f.e().screen.upper_offset_px, 1200 - 640 + 64);
  EXPECT_GT(f.count(kInk, 0, kLowerTop, 640, 24), 0);
  EXPECT_GT(f.count(kInk, 0, 0, 640, 24), 0);
  editor::move_home(f.doc());
  editor::redraw_lines(f.e(), 0, 1);
  EXPECT_EQ(f.e().screen.lower_offset_px, 0);
}

TEST(Screen, MoreLinesThanOldTable_EndOfDocumentShown) {
  std::string text;
  for (int k = 0; k < 7000; ++k) text += "a\r\n";
  ScreenFixture f(text + "last\r\n");
  editor::move_end(f.doc());  // end of line 0
  editor::move_end(f.doc());  // no empty line: down to the end of the document
  editor::redraw_lines(f.e(), f.doc().cursor_line, editor::kRedrawToBottom);
  EXPECT_EQ(f.doc().cursor_line, 7000);
  EXPECT_EQ(f.e().screen.top_line, 7000 - kRows + 1);
  EXPECT_GT(f.count(kInk, 0, kLowerTop + (kRows - 1) * 24, 640, 24), 0);  // "last" in the bottom row
}
