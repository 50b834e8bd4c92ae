// draw_text_line: the line laid out in the strip (transliteration and glyph layout, text_layout.h), the columns
// used blitted to the screen, the rest of the row painted to the right edge.
#include "core/render/text_line.h"

#include "core/render/draw.h"
#include "core/render/text_layout.h"

namespace render {

uint16_t draw_text_line(Display& d, const uint8_t* text, uint16_t x, uint16_t y, uint8_t fg, uint8_t bg,
                        uint8_t cursor, bool transliterate) {
  const uint16_t pen = layout_text_line(d, text, cursor, transliterate);
  if (pen > 0) blit_strip(d, d.strip.bytes, pen, kLineHeightPx, x, y, fg, bg, kStripStride);
  const int end = x + pen;
  if (bg != kTransparent) blit_strip(d, nullptr, d.right_edge_px - end, kLineHeightPx, end, y, fg, bg, 0);
  return static_cast<uint16_t>(end);
}

}  // namespace render
