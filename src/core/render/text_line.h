// The line renderer: one 24-row line of text drawn at (x, y) with a single call, for prompts, menus, messages
// and status lines. With transliterate off the bytes are Roman-font glyph codes; with it on they are Romanized
// Tamil with bilingual markup, drawn in the Tamil font with Roman passages in the Roman font.
#pragma once

#include <cstdint>

#include "core/render/display.h"

namespace render {

// Draws the NUL-terminated `text`, the cursor bar before glyph `cursor` (after the last one when it equals the
// glyph count; 255 draws none), and paints bg from the end of the text to d.right_edge_px unless bg is 255.
// Returns x plus the strip columns used.
uint16_t draw_text_line(Display& d, const uint8_t* text, uint16_t x, uint16_t y, uint8_t fg, uint8_t bg,
                        uint8_t cursor, bool transliterate);

inline uint16_t draw_text_line(Display& d, const char* text, uint16_t x, uint16_t y, uint8_t fg, uint8_t bg,
                               uint8_t cursor, bool transliterate) {
  return draw_text_line(d, reinterpret_cast<const uint8_t*>(text), x, y, fg, bg, cursor, transliterate);
}

}  // namespace render
