// The glyph sheet: every glyph of both fonts with its code, as a PNG for review.
#pragma once

#include <string>

#include "font_build.h"

namespace fontgen {

// Each glyph sits on a pale field as wide as its width-table width, under its code in hexadecimal.
bool write_sheet(const std::string& path, const FontGlyphs& roman, const FontGlyphs& tamil, int scale);

}  // namespace fontgen
