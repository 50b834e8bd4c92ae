// draw_text_line: transliterate (scanner, then composer over at most 200 codes into at most 400 glyph codes),
// lay the glyphs out in the strip, blit the columns used, paint the rest of the row to the right edge.
// The scanner is given the 400-code buffer as its bound, so a line that would yield more codes is cut there.
#include "core/render/text_line.h"

#include <cstring>

#include "core/render/draw.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"

namespace render {

uint16_t draw_text_line(Display& d, const uint8_t* text, uint16_t x, uint16_t y, uint8_t fg, uint8_t bg,
                        uint8_t cursor, bool transliterate) {
  uint8_t glyphs[kGlyphCodeLimit + 1];
  const uint8_t* line = text;
  Font font = Font::kRoman;
  if (transliterate) {
    uint8_t codes[kPhoneticBufferCodes];
    const size_t length = std::strlen(reinterpret_cast<const char*>(text));
    const uint16_t n = translit::romanized_to_codes(text, static_cast<uint16_t>(length < 0xFFFF ? length : 0xFFFF),
                                                    codes, kPhoneticBufferCodes);
    translit::set_tamil_passage(d.composer);
    const uint16_t g = translit::codes_to_glyphs(d.composer, codes, n < kPhoneticCodeLimit ? n : kPhoneticCodeLimit,
                                                 glyphs, kGlyphCodeLimit, d.old_style);
    glyphs[g] = 0;
    line = glyphs;
    font = Font::kTamil;
  }
  const uint16_t pen = layout_glyphs(d, line, cursor, font, transliterate);
  if (pen > 0) blit_strip(d, d.strip.bytes, pen, kLineHeightPx, x, y, fg, bg, kStripStride);
  const int end = x + pen;
  if (bg != kTransparent) blit_strip(d, nullptr, d.right_edge_px - end, kLineHeightPx, end, y, fg, bg, 0);
  return static_cast<uint16_t>(end);
}

}  // namespace render
