// Builds every glyph of the two fonts: drawn key caps and symbols, and letters converted from the
// outline fonts, each exactly as wide as the width table says.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bitmap.h"
#include "outline_font.h"

namespace fontgen {

using FontGlyphs = std::array<Bitmap, 256>;  // entry 0 is empty: code 0 is never drawn

struct BuildNotes {
  std::vector<std::string> lines;  // glyphs that were squeezed or drawn smaller, for fontgen's report
};

FontGlyphs build_roman_font(OutlineFont* sans, BuildNotes& notes);
FontGlyphs build_tamil_font(OutlineFont* tamil, BuildNotes& notes);

}  // namespace fontgen
