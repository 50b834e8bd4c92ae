// draw_text_line on the emulated PC in mode 12h: the screen shows exactly the strip the glyph layout made, the
// background runs to the right edge, and the cursor cell of an empty line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/render/draw.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "render/screen_probe.h"

namespace render {
namespace {

constexpr uint8_t kFg = 14, kBg = 1, kBefore = 5;
constexpr int kY = 60;

struct TextLine : ::testing::Test {
  ScreenFixture s{false};
  Display reference;  // lays the same glyphs out, to compare with what reached the screen
  void SetUp() override {
    build_glyph_tables(s.d.glyphs);
    build_glyph_tables(reference.glyphs);
    s.d.right_edge_px = s.d.screen_width_px;
    s.fill_screen(kBefore);
  }
  // Every pixel of the row band: strip ink fg, paper and the rest up to the right edge bg.
  void expect_row(int x, uint16_t pen, uint8_t bg) {
    for (int py = kY - 1; py <= kY + 24; ++py) {
      for (int px = 0; px < s.d.screen_width_px; ++px) {
        uint8_t want = kBefore;
        if (py >= kY && py < kY + 24 && px >= x) {
          if (px < x + pen && strip_ink(reference.strip.bytes, px - x, py - kY)) want = kFg;
          else if (bg != kTransparent) want = bg;
        }
        ASSERT_EQ(s.pixel(px, py), want) << px << "," << py;
      }
    }
  }
};

TEST_F(TextLine, RomanText_ScreenShowsLaidOutStrip) {
  const char* text = "Save file? (Y/N)";
  const uint16_t pen = layout_glyphs(reference, reinterpret_cast<const uint8_t*>(text), kNoCursor, Font::kRoman,
                                     false);
  ASSERT_GT(pen, 40);
  EXPECT_EQ(draw_text_line(s.d, text, 13, kY, kFg, kBg, 255, false), 13 + pen);
  expect_row(13, pen, kBg);
}

TEST_F(TextLine, Transliterated_SameGlyphsAsScannerAndComposer) {
  const char* text = "vaazhaip pazham \\et abc";
  uint8_t codes[400], glyphs[401];
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text),
                                                  static_cast<uint16_t>(std::strlen(text)), codes, 400);
  translit::set_tamil_passage(reference.composer);
  const uint16_t g = translit::codes_to_glyphs(reference.composer, codes, n, glyphs, 400, false);
  glyphs[g] = 0;
  const uint16_t pen = layout_glyphs(reference, glyphs, 2, Font::kTamil, true);
  ASSERT_GT(pen, 60);
  s.d.composer.passage = translit::Passage::kRoman;  // each line starts in a Tamil passage whatever came before
  EXPECT_EQ(draw_text_line(s.d, text, 0, kY, kFg, kTransparent, 2, true), pen);
  expect_row(0, pen, kTransparent);
}

TEST_F(TextLine, EmptyLine_CursorCellOrNothing) {
  EXPECT_EQ(draw_text_line(s.d, "", 100, kY, kFg, kBg, 0, false), 103);
  for (int py = kY; py < kY + 24; ++py) {
    EXPECT_EQ(s.pixel(100, py), kBg);
    EXPECT_EQ(s.pixel(101, py), kFg);
    EXPECT_EQ(s.pixel(102, py), kBg);
  }
  EXPECT_EQ(s.pixel(99, kY), kBefore);
  EXPECT_EQ(s.pixel(s.d.screen_width_px - 1, kY + 23), kBg);

  s.fill_screen(kBefore);
  EXPECT_EQ(draw_text_line(s.d, "", 100, kY, kFg, kBg, 255, false), 100);
  EXPECT_EQ(s.pixel(100, kY), kBg);
  EXPECT_EQ(s.pixel(99, kY), kBefore);

  s.fill_screen(kBefore);
  EXPECT_EQ(draw_text_line(s.d, "", 100, kY, kFg, kTransparent, 255, false), 100);
  for (int px = 0; px < s.d.screen_width_px; ++px) ASSERT_EQ(s.pixel(px, kY), kBefore);
}

TEST_F(TextLine, RightEdgeBeforeText_NoBackgroundPaintedBeyondText) {
  s.d.right_edge_px = 50;
  const uint16_t end = draw_text_line(s.d, "abcdefghijklmnop", 0, kY, kFg, kBg, 255, false);
  ASSERT_GT(end, 50);
  EXPECT_EQ(s.pixel(end, kY), kBefore);
}

}  // namespace
}  // namespace render
