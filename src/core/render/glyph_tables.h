// The two glyph tables, Roman and Tamil: for every glyph code the address of its bitmap and its width,
// built once from the font records, and the inverse glyph area a caller draws an inverted glyph from.
#pragma once

#include <cstdint>

namespace render {

enum class Font : uint8_t { kRoman, kTamil };

constexpr int kInverseGlyphCols = 150;  // the widest glyph that can be drawn inverted
constexpr int kGlyphBands = 3;          // a glyph bitmap is three bands of eight rows

struct GlyphEntry {
  const uint8_t* bitmap = nullptr;  // three bands of width bytes, band after band
  uint16_t width_cols = 0;          // pixel columns
};

struct GlyphTables {
  GlyphEntry roman[256];
  GlyphEntry tamil[256];
  uint8_t inverse[kGlyphBands * kInverseGlyphCols] = {};  // one glyph with every byte inverted
};

// Fills both tables from the built-in font records: entry c is the font's glyph data plus offset[c],
// with width[c]. Entry 0 is filled too but never drawn (code 0 ends a string).
void build_glyph_tables(GlyphTables& tables);

// The bitmap and width of glyph code `code` in `font`.
inline const GlyphEntry& glyph_lookup(const GlyphTables& tables, Font font, uint8_t code) {
  return font == Font::kRoman ? tables.roman[code] : tables.tamil[code];
}

// Copies glyph's bands with every byte inverted into the inverse glyph area and returns an entry that
// draws from there with the same width (cut to the area's 150 columns).
GlyphEntry invert_glyph(GlyphTables& tables, const GlyphEntry& glyph);

}  // namespace render
