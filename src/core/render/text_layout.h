// The glyph layout of a text line: glyph codes drawn one after another into the line strip with the
// 3-column glyph gap, the cursor bar, the passage markers that switch fonts and the 1,200-column limit.
// Everything draw_text_line does before the blit; the editor's and viewer's windows use the same rules.
#pragma once

#include <cstdint>

#include "core/render/display.h"

namespace render {

constexpr uint16_t kGlyphGapCols = 3;           // blank columns put before every glyph
constexpr uint16_t kPhoneticCodeLimit = 200;    // phonetic codes composed per transliterated line
constexpr uint16_t kPhoneticBufferCodes = 400;  // the scanner's output area for one line
constexpr uint16_t kGlyphCodeLimit = 400;       // glyph codes drawn per transliterated line
constexpr uint8_t kNoCursor = 255;              // a cursor value that draws no bar (any out-of-range one does)
constexpr uint8_t kTamilOverlayGlyph = 95;      // Tamil glyph drawn without advancing the pen

// A passage marker in a glyph line: "\(ROMAN)" or "\(TAMIL)", told by its backslash and the four letters two
// places on. A marker is markup, never text: every renderer skips it whichever font is in force, so a switch to
// the passage already in force draws nothing.
struct PassageMarker {
  uint8_t length = 0;        // bytes to skip: 8, or fewer where the line ends inside it; 0 when there is none
  Font font = Font::kTamil;  // the font from here on
};
// The marker at p, where `left` bytes are readable (a zero byte ends the line as well).
PassageMarker passage_marker_at(const uint8_t* p, uint32_t left);

// Lays out the zero-terminated glyph string `glyphs` into d.strip from column 0, starting in `font`.
// With `markers` set, the passage markers switch the font and draw nothing.
// cursor is a glyph index: the bar goes before that glyph, or after the last one. Returns the columns used.
uint16_t layout_glyphs(Display& d, const uint8_t* glyphs, uint8_t cursor, Font font, bool markers);

// Steps 1-6 of draw_text_line: with transliterate, text is Romanized Tamil with markup, scanned into at most
// 400 phonetic codes, of which the first 200 are composed from a Tamil passage (d.composer is reset, d.old_style
// is the style) into at most 400 glyph codes, laid out from the Tamil font; without, text is a string of
// Roman-font glyph codes. text ends with a zero byte. Returns the strip columns used.
uint16_t layout_text_line(Display& d, const uint8_t* text, uint8_t cursor, bool transliterate);

}  // namespace render
