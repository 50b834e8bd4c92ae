// The italic slant of a rendered Tamil line in the line strip: every band is sheared one column per two pixel
// rows and the upper bands are moved right as a whole, so the line leans right by 11 columns over 24 rows.
#pragma once

#include <cstdint>

namespace viewer {

// Slants the first `bands` bands of `strip` (band after band, `stride` bytes apart, `strip_cols` columns each)
// whose line is `width` columns wide; returns the columns added (4 * bands - 1, so 11 for three bands), or 0 for
// an empty line. Columns at or beyond strip_cols are never written.
uint16_t slant(uint8_t* strip, uint16_t width, uint16_t bands, uint16_t stride, uint16_t strip_cols);

}  // namespace viewer
