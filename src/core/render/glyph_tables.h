// The two glyph tables, Roman and Tamil: for every glyph code the address of its bitmap and its width.
#pragma once

#include <cstdint>

namespace render {

struct GlyphEntry {
  const uint8_t* bitmap = nullptr;  // three bands of width bytes, band after band
  uint16_t width_cols = 0;          // pixel columns
};

struct GlyphTables {
  GlyphEntry roman[256];
  GlyphEntry tamil[256];
};

}  // namespace render
