// The line strip: one text line of pixels, 1,200 columns by four bands of eight rows, 1 bit per pixel.
// Band k is bytes k*1200 .. k*1200+1199, one byte per column, bit 7 the band's top row; 1 is ink.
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

}  // namespace render
