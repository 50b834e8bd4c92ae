// build_glyph_tables: turns the font records' offsets into finished bitmap addresses, so drawing a glyph
// is one indexed access. Also the inverse glyph area used to draw one glyph in inverse video.
#include "core/render/glyph_tables.h"

#include <algorithm>

#include "core/render/fonts.h"

namespace render {

namespace {

void fill_table(GlyphEntry* table, const FontRecord& record, const uint8_t* glyph_data) {
  for (int code = 255; code >= 0; --code) {
    table[code].bitmap = glyph_data + record.offsets[code];
    table[code].width_cols = record.widths[code];
  }
}

}  // namespace

void build_glyph_tables(GlyphTables& tables) {
  fill_table(tables.tamil, kTamilFontRecord, kTamilGlyphData);
  fill_table(tables.roman, kRomanFontRecord, kRomanGlyphData);
}

GlyphEntry invert_glyph(GlyphTables& tables, const GlyphEntry& glyph) {
  const uint16_t width = std::min<uint16_t>(glyph.width_cols, kInverseGlyphCols);
  for (int band = 0; band < kGlyphBands; ++band)
    for (uint16_t col = 0; col < width; ++col)
      tables.inverse[band * width + col] = static_cast<uint8_t>(~glyph.bitmap[band * glyph.width_cols + col]);
  return GlyphEntry{tables.inverse, width};
}

}  // namespace render
