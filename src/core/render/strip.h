// The line strip: one text line of pixels, 1,200 columns by four bands of eight rows, 1 bit per pixel.
// Band k is bytes k*1200 .. k*1200+1199, one byte per column, bit 7 the band's top row; 1 is ink.
// strip_fill and strip_put_glyph are the only ways text reaches the strip; both take the band stride.
#pragma once

#include <cstdint>

namespace render {

constexpr int kStripWidthCols = 1200;  // columns; a glyph that would reach column 1,200 is not drawn
constexpr int kStripBands = 4;         // bands 0-2 hold a text line, band 3 is the Epson driver's empty band
constexpr int kStripStride = 1200;     // bytes from one band to the next
constexpr int kLineHeightPx = 24;      // pixel rows of a text line

struct LineStrip {
  uint8_t bytes[kStripBands * kStripStride] = {};  // band after band
};

// Sets width bytes of each of the first height/8 bands at dest to value; when height is not a multiple of 8,
// the top height%8 rows of the next band take value's bits and its other rows keep theirs. Width 0 does nothing.
void strip_fill(uint8_t* dest, uint16_t width, uint16_t height, uint8_t value, uint16_t stride);

// Copies height/8 bands of width bytes from a glyph bitmap (bands stored one after another) to dest,
// replacing what was there.
void strip_put_glyph(uint8_t* dest, uint16_t width, uint16_t height, const uint8_t* bitmap, uint16_t stride);

}  // namespace render
