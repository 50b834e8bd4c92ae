// Which picture each glyph code gets. The Roman font: key caps, ASCII from the sans font, the code page 437
// letters of its repertoire, drawn symbols, and the no-character glyph for every other code from 128. The
// Tamil font: key caps, the drawn glyphs, and for every other code the characters of the shared glyph table
// (its ASCII from the Tamil font itself), or the no-character glyph where the table has none.
#include "font_build.h"

#include <algorithm>
#include <cstdio>

#include "drawn_glyphs.h"
#include "keycaps.h"
#include "tamil_text.h"
#include "width_tables.h"

namespace fontgen {

namespace {

struct CodeText {
  uint8_t code;
  char32_t text;
};

// clang-format off
constexpr CodeText kRomanLetters[] = {
  // code   character      code   character      code   character      code   character
  {128, U'\u00C7'},     {129, U'\u00FC'},     {130, U'\u00E9'},     {131, U'\u00E2'},
  {132, U'\u00E4'},     {133, U'\u00E0'},     {134, U'\u00E5'},     {135, U'\u00E7'},
  {136, U'\u00EA'},     {137, U'\u00EB'},     {138, U'\u00E8'},     {139, U'\u00EF'},
  {140, U'\u00EE'},     {141, U'\u00EC'},     {144, U'\u00C9'},     {147, U'\u00F4'},
  {148, U'\u00F6'},     {149, U'\u00F2'},     {150, U'\u00FB'},     {151, U'\u00F9'},
  {160, U'\u00E1'},     {162, U'\u00F3'},     {163, U'\u00FA'},
};

struct CodeDrawn {
  uint8_t code;
  Drawn which;
};

constexpr CodeDrawn kRomanDrawn[] = {
  // code  picture
  {127, Drawn::kBrokenBar},  {155, Drawn::kCircledC},  {156, Drawn::kLargeRing}, {157, Drawn::kOrnament},
  {158, Drawn::kSectionMark}, {189, Drawn::kLowTwo},   {190, Drawn::kRingPair},  {222, Drawn::kLowThree},
  {223, Drawn::kBottomBar},  {255, Drawn::kLowFour},
};

// The Tamil font shares the circled c, the ring (also the sign for the extra vowel-sign code after a
// consonant, glyph 0x9C), the ornament and the section mark with the Roman font, at the same widths.
constexpr CodeDrawn kTamilDrawn[] = {
  // code  picture
  { 95, Drawn::kLowBar},     {155, Drawn::kCircledC},  {156, Drawn::kLargeRing}, {157, Drawn::kOrnament},
  {158, Drawn::kSectionMark},
};
// A lone vowel sign stands next to the consonant it belongs to: the signs written before it against the right
// edge of their cells, the sign written after it against the left. Every other glyph is centred.
struct SignPlacement {
  char32_t sign;
  Placement placement;
};
constexpr SignPlacement kLoneSignPlacements[] = {
  // sign          placement
  {U'\u0BC6',      Placement::kRight},  // ெ
  {U'\u0BC7',      Placement::kRight},  // ே
  {U'\u0BC8',      Placement::kRight},  // ை
  {U'\u0BBE',      Placement::kLeft},   // ா
};
// clang-format on

Placement placement_of(const std::u32string& text) {
  for (const SignPlacement& sp : kLoneSignPlacements)
    if (text.size() == 1 && text[0] == sp.sign) return sp.placement;
  return Placement::kCentre;
}

Bitmap converted(OutlineFont* font, const std::u32string& text, int width, uint8_t code, const char* font_name,
                 BuildNotes& notes) {
  FitNote fit;
  Bitmap b = render_text(font, text, width, &fit, placement_of(text));
  char line[160];
  if (fit.squeezed) {
    std::snprintf(line, sizeof line, "%s %3u: ink %d columns squeezed to %d", font_name, code, fit.ink_width, width);
    notes.lines.push_back(line);
  }
  if (fit.shrunk) {
    std::snprintf(line, sizeof line, "%s %3u: drawn at %d pixels per em to stay within 24 rows", font_name, code,
                  fit.ppem);
    notes.lines.push_back(line);
  }
  return b;
}

// Glyph 0x80, the pillaiyaar suzhi (it also serves as the "as above" sign): the curl of the letter u drawn by
// the Tamil font, with its base stroke carried on to the right and turned up, the way it is written at the
// head of a page.
constexpr uint8_t kPillaiyaarSuzhi = 0x80;
constexpr char32_t kLetterU = U'\u0B89';

Bitmap pillaiyaar_suzhi(OutlineFont* tamil) {
  const Bitmap u = render_text(tamil, std::u32string(1, kLetterU), kTamilWidths[0x75]);
  Bitmap b(kTamilWidths[kPillaiyaarSuzhi]);
  int bottom = 0, right = 0;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < u.width; ++x)
      if (u.at(x, y)) {
        b.set(x, y);
        bottom = std::max(bottom, y);
        right = std::max(right, x);
      }
  const int tail_end = b.width - 2;
  b.fill(right, bottom, tail_end - right + 1, 1);
  b.fill(tail_end, bottom - 5, 1, 5);
  b.set(tail_end - 1, bottom - 6);
  return b;
}

}  // namespace

FontGlyphs build_roman_font(OutlineFont* sans, BuildNotes& notes) {
  FontGlyphs glyphs;
  for (int code = 1; code < 32; ++code) glyphs[code] = draw_keycap(static_cast<uint8_t>(code), FontKind::kRoman);
  for (int code = 32; code < 127; ++code)
    glyphs[code] = converted(sans, std::u32string(1, char32_t(code)), kRomanWidths[code], code, "Roman", notes);
  for (int code = 128; code < 256; ++code) glyphs[code] = draw_glyph(Drawn::kNoCharacter, kRomanWidths[code]);
  for (const CodeText& ct : kRomanLetters)
    glyphs[ct.code] = converted(sans, std::u32string(1, ct.text), kRomanWidths[ct.code], ct.code, "Roman", notes);
  for (const CodeDrawn& cd : kRomanDrawn) glyphs[cd.code] = draw_glyph(cd.which, kRomanWidths[cd.code]);
  return glyphs;
}

FontGlyphs build_tamil_font(OutlineFont* tamil, BuildNotes& notes) {
  FontGlyphs glyphs;
  for (int code = 1; code < 32; ++code) glyphs[code] = draw_keycap(static_cast<uint8_t>(code), FontKind::kTamil);
  for (int code = 32; code < 256; ++code) {
    const std::u32string text = tamil_glyph_text(static_cast<uint8_t>(code));
    glyphs[code] = text.empty() ? draw_glyph(Drawn::kNoCharacter, kTamilWidths[code])
                                : converted(tamil, text, kTamilWidths[code], code, "Tamil", notes);
  }
  for (const CodeDrawn& cd : kTamilDrawn) glyphs[cd.code] = draw_glyph(cd.which, kTamilWidths[cd.code]);
  glyphs[kPillaiyaarSuzhi] = pillaiyaar_suzhi(tamil);
  return glyphs;
}

}  // namespace fontgen
