// Any bytes as a text line through the glyph layout, Romanized or as glyph codes, with any cursor: the layout
// must stay inside the strip's three text bands and report at most 1,200 columns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/render/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4000) return 0;
  static render::Display d;
  static bool built = false;
  if (!built) {
    render::build_glyph_tables(d.glyphs);
    built = true;
  }
  const uint8_t cursor = data[0];
  const bool transliterate = data[1] & 1;
  d.old_style = data[1] & 2;
  std::vector<uint8_t> text(data + 2, data + size);
  text.push_back(0);
  uint8_t* band3 = d.strip.bytes + 3 * render::kStripStride;
  std::memset(band3, 0xA5, render::kStripStride);
  const uint16_t cols = data[1] & 4 ? render::layout_glyphs(d, text.data(), cursor, render::Font::kTamil, true)
                                    : render::layout_text_line(d, text.data(), cursor, transliterate);
  if (cols > render::kStripWidthCols) std::abort();
  for (int i = 0; i < render::kStripStride; ++i)
    if (band3[i] != 0xA5) std::abort();
  return 0;
}
