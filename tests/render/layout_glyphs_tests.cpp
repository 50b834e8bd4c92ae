// The glyph layout of a line: gaps, the cursor bar and cell, fonts switched by passage markers, Tamil
// glyph 95 drawn without advancing, and the 1,200-column limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/render/text_layout.h"

namespace render {
namespace {

class LayoutGlyphs : public testing::Test {
 protected:
  void SetUp() override {
    build_glyph_tables(d.glyphs);
    std::memset(d.strip.bytes, 0x5A, sizeof d.strip.bytes);  // stale pixels from an earlier line
  }

  uint16_t lay(const std::string& glyphs, uint8_t cursor, Font font, bool markers = true) {
    return layout_glyphs(d, reinterpret_cast<const uint8_t*>(glyphs.c_str()), cursor, font, markers);
  }
  // The three bands of one strip column, top band in the high byte.
  uint32_t column(int col) const {
    return (uint32_t{d.strip.bytes[col]} << 16) | (uint32_t{d.strip.bytes[kStripStride + col]} << 8) |
           d.strip.bytes[2 * kStripStride + col];
  }
  // True when strip columns [col, col + width) hold the glyph's bitmap.
  bool holds(int col, Font font, uint8_t code) const {
    const GlyphEntry& g = glyph_lookup(d.glyphs, font, code);
    for (int band = 0; band < 3; ++band)
      if (std::memcmp(d.strip.bytes + band * kStripStride + col, g.bitmap + band * g.width_cols, g.width_cols))
        return false;
    return true;
  }
  uint16_t width(Font font, uint8_t code) const { return glyph_lookup(d.glyphs, font, code).width_cols; }

  Display d;
};

constexpr uint32_t kPaper = 0x000000, kInk = 0xFFFFFF;

TEST_F(LayoutGlyphs, emptyLine_cursor0_isPaperInkPaper_cursor255_isNothing) {
  EXPECT_EQ(lay("", 0, Font::kRoman), 3);
  EXPECT_EQ(column(0), kPaper);
  EXPECT_EQ(column(1), kInk);
  EXPECT_EQ(column(2), kPaper);
  EXPECT_EQ(lay("", kNoCursor, Font::kRoman), 0);
}

TEST_F(LayoutGlyphs, naan_isGapGlyphGapGlyphGapGlyph_47Columns) {
  EXPECT_EQ(lay("\x6F\xDE\xAE", kNoCursor, Font::kTamil), 3 + 11 + 3 + 8 + 3 + 19);
  EXPECT_EQ(column(1), kPaper);
  EXPECT_TRUE(holds(3, Font::kTamil, 0x6F));
  EXPECT_TRUE(holds(17, Font::kTamil, 0xDE));
  EXPECT_TRUE(holds(28, Font::kTamil, 0xAE));
}

TEST_F(LayoutGlyphs, cursorK_isTheMiddleColumnOfTheGapBeforeGlyphK) {
  const std::string text = "AbC";
  const int a = width(Font::kRoman, 'A'), b = width(Font::kRoman, 'b');
  const int gap_start[] = {0, 3 + a, 6 + a + b, 9 + a + b + width(Font::kRoman, 'C')};
  for (uint8_t k = 0; k <= 3; ++k) {
    SCOPED_TRACE(testing::Message() << "cursor " << int(k));
    const uint16_t used = lay(text, k, Font::kRoman);
    EXPECT_EQ(used, gap_start[3] + (k == 3 ? 3 : 0));
    for (int g = 0; g <= 3; ++g) {
      if (g == 3 && k != 3) continue;
      EXPECT_EQ(column(gap_start[g]), kPaper);
      EXPECT_EQ(column(gap_start[g] + 1), g == k ? kInk : kPaper);
      EXPECT_EQ(column(gap_start[g] + 2), kPaper);
    }
  }
}

TEST_F(LayoutGlyphs, romanGlyph29_drawsNothing_butSpendsItsGap) {
  EXPECT_EQ(lay("\x1D", kNoCursor, Font::kRoman), 3);
  EXPECT_EQ(lay("a\x1D" "b", 2, Font::kRoman), 3 + width(Font::kRoman, 'a') + 3 + 3 + width(Font::kRoman, 'b'));
  EXPECT_EQ(column(3 + width(Font::kRoman, 'a') + 3 + 1), kInk);  // the bar before b, after 29's gap
  EXPECT_EQ(lay("\x1D", kNoCursor, Font::kTamil), 3 + 24);        // Tamil 29 is the F6 key
}

TEST_F(LayoutGlyphs, tamilGlyph95_doesNotAdvance_nextGlyphTakesItsPlace) {
  const uint16_t k = width(Font::kTamil, 0x6B);
  EXPECT_EQ(lay("_\x6B", kNoCursor, Font::kTamil), 3 + k);
  EXPECT_TRUE(holds(3, Font::kTamil, 0x6B));
  EXPECT_EQ(lay("_", kNoCursor, Font::kTamil), 0);
  EXPECT_EQ(lay("_", kNoCursor, Font::kRoman), 3 + width(Font::kRoman, '_'));  // the Roman font advances
}

struct MarkerCase {
  const char* name;
  std::string glyphs;
  Font start;
  bool markers;
  std::string drawn;  // the glyphs that must appear, in the Roman font
};

TEST_F(LayoutGlyphs, passageMarkers_switchFonts_andNeverDraw) {
  const MarkerCase cases[] = {
      {"roman passage in a tamil line", "\\(ROMAN)abc", Font::kTamil, true, "abc"},
      {"a second roman marker draws nothing", "\\(ROMAN)\\(ROMAN)", Font::kTamil, true, ""},
      {"a roman marker in the roman font draws nothing", "a\\(ROMAN)b", Font::kRoman, true, "ab"},
      {"tamil marker in the roman font drawn when markers are off", "\\(TAMIL)", Font::kRoman, false,
       "\\(TAMIL)"},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t want = 0;
    for (char ch : c.drawn) want += 3 + width(Font::kRoman, static_cast<uint8_t>(ch));
    EXPECT_EQ(lay(c.glyphs, kNoCursor, c.start, c.markers), want);
    uint16_t pen = 3;
    for (char ch : c.drawn) {
      EXPECT_TRUE(holds(pen, Font::kRoman, static_cast<uint8_t>(ch))) << ch;
      pen += width(Font::kRoman, static_cast<uint8_t>(ch)) + 3;
    }
  }
}

TEST_F(LayoutGlyphs, tamilMarker_switchesBack_andGlyphCountIgnoresMarkers) {
  const std::string text = std::string("\\(ROMAN)a\\(TAMIL)") + "\x6B";
  const uint16_t a = width(Font::kRoman, 'a');
  EXPECT_EQ(lay(text, 1, Font::kTamil), 3 + a + 3 + width(Font::kTamil, 0x6B));
  EXPECT_EQ(column(3 + a + 1), kInk);  // glyph 1 is the Tamil 0x6B
  EXPECT_TRUE(holds(3 + a + 3, Font::kTamil, 0x6B));
}

TEST_F(LayoutGlyphs, markerCutShortByTheEnd_stopsAtTheTerminator) {
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  std::memcpy(buffer, "\\(ROMA", 7);  // with its zero; the bytes after it must not be drawn
  EXPECT_EQ(layout_glyphs(d, reinterpret_cast<uint8_t*>(buffer), kNoCursor, Font::kTamil, true), 0);
}

TEST_F(LayoutGlyphs, glyphReachingColumn1200_isDropped_narrowerOnesStillFit) {
  // 63 Roman 'W' (21 columns + gap) reach column 1,512: the ones that do not fit are dropped.
  std::string text(63, 'W');
  const uint16_t used = lay(text + ".", kNoCursor, Font::kRoman);
  const int fitted = (1200 - 1) / 24;  // a W at pen p is drawn when p + 3 + 21 < 1200
  EXPECT_LE(used, kStripWidthCols);
  EXPECT_TRUE(holds(fitted * 24 - 21, Font::kRoman, 'W'));
  EXPECT_GE(used, fitted * 24);
}

TEST_F(LayoutGlyphs, longRunOfDroppedGlyphs_neverWritesPastTheStrip) {
  const std::string text(600, '\x1D');  // width 0: only gaps, 1,800 columns of them
  std::memset(d.strip.bytes + 3 * kStripStride, 0x77, kStripStride);
  EXPECT_EQ(lay(text, 255, Font::kRoman), kStripWidthCols);
  for (int col = 0; col < kStripStride; ++col) ASSERT_EQ(d.strip.bytes[3 * kStripStride + col], 0x77) << col;
  EXPECT_EQ(lay(text, 0, Font::kRoman), kStripWidthCols);
}

TEST_F(LayoutGlyphs, cursor255_drawsNoBar_evenPastTheGlyph255) {
  const std::string text(300, '\x1D');  // width 0: glyph 255's gap lies at columns 765 to 767
  EXPECT_EQ(lay(text, kNoCursor, Font::kRoman), 900);
  for (int col = 0; col < 900; ++col) ASSERT_EQ(column(col), kPaper) << col;
}

}  // namespace
}  // namespace render
