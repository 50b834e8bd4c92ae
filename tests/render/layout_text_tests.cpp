// layout_text_line: Romanized text through the scanner and the composer into the strip, compared with the
// glyph layout of the glyph codes it must produce.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/render/text_layout.h"

namespace render {
namespace {

class LayoutText : public testing::Test {
 protected:
  void SetUp() override { build_glyph_tables(d.glyphs); }

  uint16_t text(const std::string& s, uint8_t cursor = kNoCursor, bool transliterate = true) {
    return layout_text_line(d, reinterpret_cast<const uint8_t*>(s.c_str()), cursor, transliterate);
  }
  // The strip's three text bands over the first cols columns.
  std::vector<uint8_t> bands(uint16_t cols) const {
    std::vector<uint8_t> out;
    for (int band = 0; band < 3; ++band)
      out.insert(out.end(), d.strip.bytes + band * kStripStride, d.strip.bytes + band * kStripStride + cols);
    return out;
  }
  // Lays out the glyph string directly and returns its columns and pixels.
  std::pair<uint16_t, std::vector<uint8_t>> glyphs(const std::string& g, Font font, uint8_t cursor = kNoCursor,
                                                   bool markers = true) {
    const uint16_t cols = layout_glyphs(d, reinterpret_cast<const uint8_t*>(g.c_str()), cursor, font, markers);
    return {cols, bands(cols)};
  }
  std::pair<uint16_t, std::vector<uint8_t>> line(const std::string& s, uint8_t cursor = kNoCursor) {
    const uint16_t cols = text(s, cursor);
    return {cols, bands(cols)};
  }

  Display d;
};

TEST_F(LayoutText, naan_isNaAaDeadNa_47Columns) {
  EXPECT_EQ(text("naan"), 3 + 11 + 3 + 8 + 3 + 19);
  EXPECT_EQ(line("naan"), glyphs("\x6F\xDE\xAE", Font::kTamil));
}

TEST_F(LayoutText, everyLineStartsInATamilPassage_whateverTheComposerHeld) {
  d.composer.passage = translit::Passage::kRoman;
  EXPECT_EQ(text("naan"), 47);
}

TEST_F(LayoutText, emptyLine_cursorCellOrNothing) {
  EXPECT_EQ(text("", 0), 3);
  EXPECT_EQ(text("", kNoCursor), 0);
}

struct PassageCase {
  const char* name;
  std::string romanized;
  std::string glyphs;  // what must be drawn, from the Tamil font
};

TEST_F(LayoutText, passages_drawInTheirFonts_aMarkerForTheFontInForceDrawsNothing) {
  const PassageCase cases[] = {
      {"roman passage", "\\etabc", "\\(ROMAN)abc"},
      {"back to tamil", "\\etab\\btnaan", "\\(ROMAN)ab\\(TAMIL)\x6F\xDE\xAE"},
      {"roman switch inside a roman passage is text", "\\et\\etab", "\\(ROMAN)\\etab"},
  };
  for (const PassageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto want = glyphs(c.glyphs, Font::kTamil);
    EXPECT_EQ(line(c.romanized), want);
  }
  // A switch to the passage already in force is markup only: the line draws as it would without it.
  const struct {
    const char* with;
    const char* without;
  } redundant[] = {{"\\bt", ""}, {"\\btnaan", "naan"}, {"naan \\bt", "naan "}, {"\\etab\\bt\\btc", "\\etab\\btc"}};
  for (const auto& r : redundant) {
    SCOPED_TRACE(r.with);
    const auto want = line(r.without);
    d.strip = LineStrip{};
    EXPECT_EQ(line(r.with), want);
  }
  const auto literal = glyphs("\\(ROMAN)ab", Font::kRoman, kNoCursor, false);
  d.strip = LineStrip{};
  EXPECT_EQ(text("\\(ROMAN)ab", kNoCursor, false), literal.first);  // not transliterated: bytes are glyphs
  EXPECT_EQ(bands(literal.first), literal.second);
}

TEST_F(LayoutText, oldStyle_drawsTheOneGlyphForm) {
  EXPECT_EQ(text("Naa"), 3 + 26 + 3 + 8);
  d.old_style = true;
  EXPECT_EQ(line("Naa"), glyphs("\xBC", Font::kTamil));
}

TEST_F(LayoutText, onlyTheFirst200CodesAreComposed) {
  const std::string breaks(300, '_');  // each a code whose glyph 95 does not advance the pen
  EXPECT_EQ(text(breaks, 200), 3);     // the cursor after the 200th glyph is after the last one
  EXPECT_EQ(text(breaks, 201), 0);
}

}  // namespace
}  // namespace render
