// Lays out glyph strings into the line strip (see text_layout.h).
// Three guards beyond the plain rules: cursor 255 never draws a bar, even on a line of more than 255
// glyphs; the gap and the cursor cell are only written while they fit in the strip (so a long run of
// dropped glyphs cannot walk past column 1,200); and a passage marker cut short by the end of the string
// is skipped only up to the terminating zero.
#include "core/render/text_layout.h"

#include <algorithm>
#include <cstring>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"

namespace render {

namespace {

constexpr uint8_t kMarkerBytes = 8;  // "\(ROMAN)" and "\(TAMIL)"

struct MarkerName {
  const char* letters;  // the four letters two places after the backslash
  Font font;            // the font the marker selects
};
constexpr MarkerName kMarkerNames[] = {
    {"ROMA", Font::kRoman},
    {"TAMI", Font::kTamil},
};

// True when the four bytes at offsets 2 to 5 from p are `letters`; stops at the line's end.
bool marker_names(const uint8_t* p, uint32_t left, const char* letters) {
  if (left < 6 || p[1] == 0) return false;
  for (int i = 0; i < 4; ++i)
    if (p[2 + i] != static_cast<uint8_t>(letters[i])) return false;
  return true;
}

void draw_cursor_bar(uint8_t* column) { strip_fill(column, 1, kLineHeightPx, 0xFF, kStripStride); }

}  // namespace

PassageMarker passage_marker_at(const uint8_t* p, uint32_t left) {
  PassageMarker marker;
  if (left == 0 || p[0] != '\\') return marker;
  for (const MarkerName& name : kMarkerNames) {
    if (!marker_names(p, left, name.letters)) continue;
    while (marker.length < kMarkerBytes && marker.length < left && p[marker.length] != 0) ++marker.length;
    marker.font = name.font;
    break;
  }
  return marker;
}

uint16_t layout_glyphs(Display& d, const uint8_t* glyphs, uint8_t cursor, Font font, bool markers) {
  uint8_t* strip = d.strip.bytes;
  uint16_t pen = 0;
  unsigned count = 0;
  const uint8_t* p = glyphs;
  while (*p != 0) {
    if (markers) {
      const PassageMarker marker = passage_marker_at(p, kMarkerBytes);
      if (marker.length != 0) {
        font = marker.font;
        p += marker.length;
        continue;
      }
    }
    const uint8_t code = *p++;
    const GlyphEntry& glyph = glyph_lookup(d.glyphs, font, code);
    const bool gap_fits = pen + kGlyphGapCols <= kStripWidthCols;
    if (gap_fits) {
      strip_fill(strip + pen, kGlyphGapCols, kLineHeightPx, 0, kStripStride);
      if (count == cursor && cursor != kNoCursor) draw_cursor_bar(strip + pen + 1);
      pen += kGlyphGapCols;
    }
    ++count;
    if (!gap_fits || glyph.width_cols == 0) continue;
    if (pen + glyph.width_cols < kStripWidthCols) {
      strip_put_glyph(strip + pen, glyph.width_cols, kLineHeightPx, glyph.bitmap, kStripStride);
      pen += glyph.width_cols;
      if (font == Font::kTamil && code == kTamilOverlayGlyph) pen -= glyph.width_cols + kGlyphGapCols;
    }
  }
  if (count == cursor && cursor != kNoCursor && pen + kGlyphGapCols <= kStripWidthCols) {
    strip_fill(strip + pen, kGlyphGapCols, kLineHeightPx, 0, kStripStride);
    draw_cursor_bar(strip + pen + 1);
    pen += kGlyphGapCols;
  }
  return pen;
}

uint16_t layout_text_line(Display& d, const uint8_t* text, uint8_t cursor, bool transliterate) {
  if (!transliterate) return layout_glyphs(d, text, cursor, Font::kRoman, false);
  const size_t length = std::min<size_t>(std::strlen(reinterpret_cast<const char*>(text)), UINT16_MAX);
  uint8_t codes[kPhoneticBufferCodes];
  const uint16_t n = translit::romanized_to_codes(text, static_cast<uint16_t>(length), length, codes,
                                                  kPhoneticBufferCodes);
  translit::set_tamil_passage(d.composer);
  uint8_t glyphs[kGlyphCodeLimit + 1];
  const uint16_t m = translit::codes_to_glyphs(d.composer, codes, std::min(n, kPhoneticCodeLimit), glyphs,
                                               kGlyphCodeLimit, d.old_style);
  glyphs[m] = 0;
  return layout_glyphs(d, glyphs, cursor, Font::kTamil, true);
}

}  // namespace render
