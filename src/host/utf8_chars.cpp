// UTF-8 decoding, one character at a time (see utf8_chars.h). Overlong forms, surrogates and values above
// U+10FFFF are not characters.
#include "host/utf8_chars.h"

namespace host {
namespace {

struct Lead {
  unsigned char mask;   // the bits of the lead byte that mark its length
  unsigned char value;  // those bits for this length
  int length;
  char32_t lowest;      // the smallest character of that length
};
// mask  value length lowest
constexpr Lead kLeads[] = {
    {0x80, 0x00, 1, 0x00},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

}  // namespace

char32_t next_utf8_char(std::string_view text, size_t* at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const size_t start = *at;
  ++*at;
  for (const Lead& lead : kLeads) {
    if ((byte(start) & lead.mask) != lead.value) continue;
    if (start + lead.length > text.size()) return kNotUtf8;
    char32_t c = byte(start) & static_cast<unsigned char>(~lead.mask);
    for (int i = 1; i < lead.length; ++i) {
      if ((byte(start + i) & 0xC0) != 0x80) return kNotUtf8;
      c = (c << 6) | (byte(start + i) & 0x3F);
    }
    if (c < lead.lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNotUtf8;
    *at = start + lead.length;
    return c;
  }
  return kNotUtf8;
}

}  // namespace host
