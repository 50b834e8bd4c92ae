// Writes a font as generated C++ source: its glyph data and its font record (offsets, widths, height).
#pragma once

#include <string>

#include "font_build.h"

namespace fontgen {

struct SourceFont {
  const char* symbol_prefix;  // "Roman" or "Tamil": kRomanGlyphData, kRomanFontRecord, ...
  const char* description;    // what the font is and where it comes from, for the file's head comment
  const char* copyright;      // the outline font's copyright notice
  const uint16_t* widths;     // the width table
};

// Identical bitmaps are stored once; a width-0 glyph shares the offset of the glyph after it. Returns
// false if the file cannot be written.
bool write_font_source(const std::string& path, const SourceFont& font, const FontGlyphs& glyphs);

}  // namespace fontgen
