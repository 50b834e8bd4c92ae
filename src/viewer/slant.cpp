// The slant (see slant.h).
#include "viewer/slant.h"

#include <algorithm>

namespace viewer {

uint16_t slant(uint8_t* strip, uint16_t width, uint16_t bands, uint16_t stride, uint16_t strip_cols) {
  if (width == 0 || bands == 0) return 0;
  const int added = 4 * bands - 1;
  const int end = std::min<int>(width + added, strip_cols);  // columns of the slanted line
  for (int b = 0; b < bands; ++b) {
    uint8_t* band = strip + b * stride;
    for (int c = width; c < end; ++c) band[c] = 0;
    auto at = [band](int c) -> uint8_t { return c < 0 ? 0 : band[c]; };
    // Two rows at a time: the top pair three columns right, the next two, then one, the bottom pair stays.
    for (int c = std::min(width + 2, end - 1); c >= 0; --c) {
      band[c] = static_cast<uint8_t>((at(c - 3) & 0xC0) | (at(c - 2) & 0x30) | (at(c - 1) & 0x0C) | (at(c) & 0x03));
    }
    // The whole band: four columns more for each band above the bottom one.
    const int shift = 4 * (bands - 1 - b);
    if (shift == 0) continue;
    for (int c = end - 1; c >= 0; --c) band[c] = c >= shift ? band[c - shift] : 0;
  }
  return static_cast<uint16_t>(added);
}

}  // namespace viewer
