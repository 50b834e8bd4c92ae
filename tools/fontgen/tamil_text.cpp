// The Tamil font's characters come from the shared glyph-code-to-Unicode table, the same one that turns
// glyph codes into Unicode text, so the font and the converter cannot disagree.
#include "tamil_text.h"

#include "core/translit/glyph_unicode.h"

namespace fontgen {

namespace {

// Decodes well-formed UTF-8 (the table's own strings).
std::u32string decode_utf8(const char* s) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    char32_t c = *p;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) c &= 0x3F >> extra;
    ++p;
    for (; extra > 0 && *p; --extra, ++p) c = (c << 6) | (*p & 0x3F);
    out += c;
  }
  return out;
}

}  // namespace

std::u32string tamil_glyph_text(uint8_t code) {
  const char* text = translit::kTamilGlyphUnicode[code];
  return text ? decode_utf8(text) : std::u32string();
}

}  // namespace fontgen
