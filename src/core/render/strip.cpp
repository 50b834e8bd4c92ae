// The two strip primitives: filling a rectangle of bands and copying a glyph bitmap in, a byte
// (eight rows of one column) at a time.
#include "core/render/strip.h"

#include <cstring>

namespace render {

void strip_fill(uint8_t* dest, uint16_t width, uint16_t height, uint8_t value, uint16_t stride) {
  if (width == 0) return;
  const int full_bands = height / 8;
  for (int band = 0; band < full_bands; ++band) std::memset(dest + band * stride, value, width);
  const int rows_left = height % 8;
  if (rows_left == 0) return;
  const uint8_t top_rows = static_cast<uint8_t>(0xFF << (8 - rows_left));  // bit 7 is the top row
  uint8_t* band = dest + full_bands * stride;
  for (uint16_t col = 0; col < width; ++col)
    band[col] = static_cast<uint8_t>((band[col] & ~top_rows) | (value & top_rows));
}

void strip_put_glyph(uint8_t* dest, uint16_t width, uint16_t height, const uint8_t* bitmap, uint16_t stride) {
  if (width == 0) return;
  for (int band = 0; band < height / 8; ++band) std::memcpy(dest + band * stride, bitmap + band * width, width);
}

}  // namespace render
