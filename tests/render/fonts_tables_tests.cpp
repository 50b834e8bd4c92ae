// The generated fonts against what the programs rely on: every width, the key caps (HOM bit for bit),
// the shared and special codes, and the glyph tables built from the font records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/render/fonts.h"
#include "core/render/glyph_tables.h"

namespace render {
namespace {

// The widths both programs lay text out with (columns; code 0 holds 256 and is never drawn).
constexpr uint16_t kExpectedRomanWidths[256] = {
    256, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 43, 24, 24,  // 0-15
     24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,  0, 24, 24,  // 16-31
     18,  3,  9, 13, 12, 18, 13,  3,  5,  5, 14, 12,  3,  8,  4,  8,  // 32-47
     11,  6, 11, 10, 11, 11, 11, 11, 11, 10,  3,  4, 11, 11, 11,  9,  // 48-63
     20, 15, 12, 14, 13, 12, 11, 15, 12,  4,  9, 12, 10, 15, 13, 15,  // 64-79
     12, 16, 13, 13, 14, 12, 13, 21, 14, 12, 12,  5,  8,  5, 10, 12,  // 80-95
      4, 11, 11, 10, 10, 11,  7, 10, 10,  2,  4, 10,  4, 15,  9, 11,  // 96-111
     11, 10,  6, 10,  7,  9, 11, 16, 11, 11,  9,  6,  2,  6, 12,  2,  // 112-127
     14,  9, 11, 11, 11, 11, 11, 10, 11, 11, 11,  6,  7,  4,  3,  3,  // 128-143
     10,  3,  3, 11, 11, 11,  9,  9,  3,  3,  3, 20, 19, 35,  9,  3,  // 144-159
     11,  3, 11,  9,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 160-175
      3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  7, 16,  3,  // 176-191
      3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 192-207
      3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  7,  8,  // 208-223
      3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  // 224-239
      3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  7,  // 240-255
};
// Laid out like the Roman table. Codes 1 to 31 have the same widths in both, except code 29, which
// is 24 columns here and 0 there.
constexpr uint16_t kExpectedTamilWidths[256] = {
    256, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 43, 24, 24,  // 0-15
     24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,  // 16-31
     18,  3, 14, 17, 11, 14, 14,  3,  6,  6, 13, 18,  3, 11,  5, 14,  // 32-47
     11,  8, 11, 11, 13, 11, 11, 11, 11, 11,  5,  5, 16, 10, 16, 13,  // 48-63
     21, 26, 23, 27, 16, 16, 16, 18, 29, 18, 20, 18, 19, 17, 23, 14,  // 64-79
     17, 29, 11, 14, 15, 26, 18, 22, 27, 17, 17,  7, 14,  6, 15,  9,  // 80-95
      3, 22, 20, 25, 14, 16, 13, 16, 26, 15, 16, 14, 15, 14, 19, 11,  // 96-111
     12, 26,  9, 11, 14, 18, 16, 18, 24, 14, 13,  5,  2,  5, 15, 15,  // 112-127
     26, 23, 20, 26, 14, 13, 16, 20, 26, 16, 17, 14, 17, 14, 19, 11,  // 128-143
     16, 27,  8, 11, 14, 15, 17, 18, 25, 16, 14, 20, 19, 35,  9, 19,  // 144-159
      8, 22, 20, 24, 14, 13, 13, 15, 26, 15, 16, 14, 16, 14, 19, 11,  // 160-175
     13, 27,  9, 12, 14, 15, 16, 18, 25, 15, 14, 22, 30,  7, 16, 23,  // 176-191
     24, 28, 28, 26, 24, 35, 25, 20, 31, 20, 22, 20, 26, 21, 29, 25,  // 192-207
     18, 35, 19, 21, 15, 16, 21, 24, 26, 19, 20, 22, 25, 18,  8,  8,  // 208-223
     20, 28, 21, 25, 18, 27, 18, 16, 32, 20, 22, 18, 21, 21, 22, 20,  // 224-239
     12, 30, 18, 14, 16, 19, 16, 24, 24, 14, 20, 34, 17,  8,  7,  7,  // 240-255
};

// One font with the widths expected of it. The record is held by reference, so a case reads the
// font's own tables and not a copy.
struct FontCase {
  const char* name;
  const FontRecord& record;
  const uint8_t* data;
  uint32_t bytes;
  const uint16_t* expected_widths;
};

// The order matters: the tests take index 0 as Roman and index 1 as Tamil, and edge_of compares
// against the address of element 1.
const FontCase kFonts[] = {
    {"Roman", kRomanFontRecord, kRomanGlyphData, kRomanGlyphBytes, kExpectedRomanWidths},
    {"Tamil", kTamilFontRecord, kTamilGlyphData, kTamilGlyphBytes, kExpectedTamilWidths},
};

// A glyph is stored as three bands of 8 rows, each band one byte per column, so column c of band n
// is byte n * width + c. A glyph 24 columns wide takes 72 bytes; one of width 0 gives an empty
// vector.
std::vector<uint8_t> bitmap_of(const FontCase& f, int code) {
  const uint8_t* p = f.data + f.record.offsets[code];
  return std::vector<uint8_t>(p, p + 3 * f.record.widths[code]);
}

// An empty bitmap counts as having no ink, which is what lets the zero-width Roman code 29 pass as
// blank.
bool has_ink(const std::vector<uint8_t>& bytes) {
  for (uint8_t b : bytes)
    if (b != 0) return true;
  return false;
}

TEST(FontsRecords, widths_heights_and_offsets_matchTheLayoutTables) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.record.height, 24);
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(f.record.widths[code], f.expected_widths[code]) << "code " << code;
      // Code 0 has its width checked but not its extent: its 256 columns would claim 768 bytes of
      // glyph data although it is never drawn.
      if (code == 0) continue;
      // The last byte of the glyph must lie inside the font's data. A sum equal to the size is
      // allowed, since the glyph then ends exactly at the end.
      EXPECT_LE(f.record.offsets[code] + 3u * f.record.widths[code], f.bytes) << "code " << code;
    }
  }
}

TEST(FontsKeyCaps, homKey_isTheFixedPicture_inBothFonts) {
  // The picture is built band by band, 24 bytes to a band and 72 in all. Comparing whole vectors
  // also compares their sizes, so a key cap of another width fails too.
  std::vector<uint8_t> hom = {0x00, 0x00, 0x3F, 0x3F};
  hom.insert(hom.end(), 16, 0x30);
  for (uint8_t b : {0x3F, 0x3F, 0x00, 0x00,
                    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x07, 0x01, 0x07, 0x00, 0x07, 0x04, 0x04,
                    0x07, 0x00, 0x07, 0x02, 0x01, 0x02, 0x07, 0x00, 0xFF, 0xFF, 0x00, 0x00,
                    0x00, 0x00, 0xFC, 0xFC, 0x0C, 0xCC, 0x0C, 0xCC, 0x0C, 0xCC, 0x4C, 0x4C,
                    0xCC, 0x0C, 0xCC, 0x0C, 0x0C, 0x0C, 0xCC, 0x0C, 0xFC, 0xFC, 0x00, 0x00})
    hom.push_back(b);
  for (const FontCase& f : kFonts) EXPECT_EQ(bitmap_of(f, 1), hom) << f.name;
}

TEST(FontsKeyCaps, codes1To31_sameInBothFonts_except29) {
  for (int code = 1; code < 32; ++code) {
    // Code 29 is left out because it has no columns in the Roman font; it is checked on its own
    // after the loop.
    if (code == 29) continue;
    EXPECT_EQ(bitmap_of(kFonts[0], code), bitmap_of(kFonts[1], code)) << "code " << code;
    EXPECT_TRUE(has_ink(bitmap_of(kFonts[0], code))) << "code " << code;
  }
  EXPECT_EQ(kRomanFontRecord.widths[29], 0);
  // A glyph without columns takes no bytes, so the next code starts at the same offset.
  EXPECT_EQ(kRomanFontRecord.offsets[29], kRomanFontRecord.offsets[30]);
  EXPECT_EQ(kTamilFontRecord.widths[29], 24);
  EXPECT_TRUE(has_ink(bitmap_of(kFonts[1], 29)));
  EXPECT_NE(bitmap_of(kFonts[1], 29), bitmap_of(kFonts[1], 9));  // F6 is not F1
  EXPECT_NE(bitmap_of(kFonts[0], 13), bitmap_of(kFonts[0], 12));
}

TEST(FontsRepertoire, romanCodesWithoutCharacter_shareOneThreeColumnGlyph) {
  const std::vector<int> characters = {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,
                                       144, 147, 148, 149, 150, 151, 160, 162, 163, 155, 156, 157, 158, 189,
                                       190, 222, 223, 255};
  // Code 142 serves as the sample of the shared glyph: 3 columns in three bands make the 9 bytes
  // checked below.
  const std::vector<uint8_t> none = bitmap_of(kFonts[0], 142);
  ASSERT_EQ(none.size(), 9u);
  EXPECT_TRUE(has_ink(none));
  for (int code = 128; code < 256; ++code) {
    const bool is_character = std::find(characters.begin(), characters.end(), code) != characters.end();
    // This works in both directions: a code missing from the list must have exactly the shared
    // glyph, and a listed one must differ from it.
    EXPECT_EQ(bitmap_of(kFonts[0], code) == none, !is_character) << "code " << code;
  }
}

TEST(FontsRepertoire, everyCodeHasInk_exceptTheSpaces_andRoman29) {
  for (const FontCase& f : kFonts)
    for (int code = 1; code < 256; ++code) {
      // Code 29 is expected blank only where its width is 0, so the Tamil glyph of that code must
      // still have ink.
      const bool blank = code == 32 || (code == 29 && f.record.widths[29] == 0);
      EXPECT_EQ(has_ink(bitmap_of(f, code)), !blank) << f.name << " code " << code;
    }
}

// Converted glyphs are centred in their width, drawn ones are laid out symmetrically: the blank columns left
// and right of the ink differ by at most one, so no glyph leans on its neighbour.
// The lone vowel signs of the Tamil font stand next to the consonant they belong to: ெ ே ை (written before
// it) against the right edge of their cells, ா (after it) against the left.
enum class Edge { kCentre, kLeft, kRight };
struct PlacedSign {
  uint8_t code;
  Edge edge;
};
// Codes of the Tamil font only. A sign that is to stand against one side of its cell needs an
// entry here, or the test expects it centred.
constexpr PlacedSign kTamilPlacedSigns[] = {
  // code  edge
    {0x85, Edge::kRight},  // ெ
    {0xA5, Edge::kRight},  // ே
    {0xF5, Edge::kRight},  // ை
    {0xDE, Edge::kLeft},   // ா
};

// The font is recognised by its address, so f must be the element of kFonts itself; a copy of the
// Tamil case would be treated as centred throughout.
Edge edge_of(const FontCase& f, int code) {
  if (&f != &kFonts[1]) return Edge::kCentre;
  for (const PlacedSign& p : kTamilPlacedSigns)
    if (p.code == code) return p.edge;
  return Edge::kCentre;
}

TEST(FontsRepertoire, everyGlyphsInk_isCentredInItsWidth_butTheLoneSignsStandAtTheirConsonantsSide) {
  for (const FontCase& f : kFonts)
    for (int code = 1; code < 256; ++code) {
      const std::vector<uint8_t> b = bitmap_of(f, code);
      const int w = f.record.widths[code];
      // These starting values mean no ink found yet: any inked column lowers first and raises
      // last.
      int first = w, last = -1;
      // The three bytes of a column, one from each band, are combined, so ink in any of the 24
      // rows counts.
      for (int col = 0; col < w; ++col)
        if (b[col] | b[w + col] | b[2 * w + col]) first = std::min(first, col), last = col;
      // Blank glyphs have no edges to measure; this passes over the space and the zero-width Roman
      // code 29.
      if (last < 0) continue;
      switch (edge_of(f, code)) {
        // For a width of 11 with ink in columns 1 to 8, 1 column is blank on the left and 11 - 1 -
        // 8 = 2 on the right; the difference of 1 is accepted, as an odd remainder cannot be split
        // evenly.
        case Edge::kCentre: EXPECT_LE(std::abs(first - (w - 1 - last)), 1) << f.name << " code " << code; break;
        case Edge::kLeft: EXPECT_EQ(first, 0) << f.name << " code " << code; break;
        case Edge::kRight: EXPECT_EQ(last, w - 1) << f.name << " code " << code; break;
      }
    }
}

TEST(FontsRepertoire, tamilGlyph95_isANineColumnBarOnRow22) {
  std::vector<uint8_t> bar(27, 0x00);
  // Band 2 starts at byte 2 * 9 = 18 and covers rows 16 to 23. Bit 7 is the top row of a band, so
  // row 22 is bit 7 - 6 = 1, or 0x02.
  for (int col = 0; col < 9; ++col) bar[18 + col] = 0x02;  // band 2, row 22 is bit 1
  EXPECT_EQ(bitmap_of(kFonts[1], 95), bar);
}

TEST(GlyphTables, build_givesDataPlusOffsetAndWidth_forEveryCode) {
  GlyphTables tables;
  build_glyph_tables(tables);
  for (int code = 0; code < 256; ++code) {
    // Pointers are compared, not contents: each entry must point into the font's own data, with no
    // copy of the bitmap made.
    EXPECT_EQ(tables.roman[code].bitmap, kRomanGlyphData + kRomanFontRecord.offsets[code]);
    EXPECT_EQ(tables.roman[code].width_cols, kExpectedRomanWidths[code]);
    EXPECT_EQ(tables.tamil[code].bitmap, kTamilGlyphData + kTamilFontRecord.offsets[code]);
    EXPECT_EQ(tables.tamil[code].width_cols, kExpectedTamilWidths[code]);
    // The addresses must agree too, so glyph_lookup has to return a reference to the entry in the
    // table and not to a temporary.
    EXPECT_EQ(&glyph_lookup(tables, Font::kTamil, static_cast<uint8_t>(code)), &tables.tamil[code]);
    EXPECT_EQ(&glyph_lookup(tables, Font::kRoman, static_cast<uint8_t>(code)), &tables.roman[code]);
  }
}

TEST(GlyphTables, invertGlyph_copiesEveryByteInverted_intoTheInverseArea) {
  GlyphTables tables;
  build_glyph_tables(tables);
  // Code 13 is the widest of the key caps at 43 columns, which makes 129 bytes to invert.
  const GlyphEntry& enter = tables.roman[13];
  const GlyphEntry inv = invert_glyph(tables, enter);
  // The returned entry points into tables, so it must not be used after tables is gone.
  EXPECT_EQ(inv.bitmap, tables.inverse);
  ASSERT_EQ(inv.width_cols, 43);
  // The operator ~ works on an int, so the cast back to a byte is needed: 0x0F must give 0xF0,
  // without the higher bits set.
  for (int i = 0; i < 3 * 43; ++i) EXPECT_EQ(inv.bitmap[i], static_cast<uint8_t>(~enter.bitmap[i])) << i;
  EXPECT_EQ(tables.inverse[3 * 43], 0);  // nothing written past the glyph
}

}  // namespace
}  // namespace render
