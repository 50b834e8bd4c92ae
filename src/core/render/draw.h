// Drawing on the screen: the blit (a rectangle of the line strip copied to the screen in colour, in the
// video-memory layout of the adapter class: class 1 the Hercules layout at B000h, every other class the planar
// layout at A000h), the two frame primitives built on it, and the line renderer (text_line.h).
#pragma once

#include <cstdint>

#include "core/render/display.h"
#include "core/render/text_line.h"

namespace render {

constexpr uint8_t kTransparent = 255;  // a background colour that paints nothing

// Copies width x height pixels from the strip (source: the rectangle's first column in band 0) to (x, y): ink
// becomes fg; the rectangle is first painted bg unless bg is 255. Stride 0 reads no strip and only paints the
// background. The rectangle is clipped to the screen size; nothing outside the screen is written.
void blit_strip(Display& d, const uint8_t* source, int width, int height, int x, int y, uint8_t fg, uint8_t bg,
                int stride);

// A one-pixel line in colour across the screen width at row y, over what is there.
void draw_rule(Display& d, int y, uint8_t colour);
// The top (row y) and bottom (row y + height - 1) edges of a rectangle, columns x to x + width - 1.
void draw_box_edges(Display& d, int width, int height, int x, int y, uint8_t colour);

}  // namespace render
