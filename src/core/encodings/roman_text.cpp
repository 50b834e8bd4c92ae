// The Roman passage bytes and the escape (see roman_text.h). The code page 437 bytes that may stand for
// themselves are found by asking the scanner and the Unicode conversion, so a byte that either of them takes as
// markup (a switch byte, a style byte) is escaped instead.
#include "core/encodings/roman_text.h"

#include <array>
#include <cstring>

#include "core/translit/codes.h"
#include "core/translit/glyph_unicode.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"
#include "core/encodings/utf8.h"

namespace encodings {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hex_value(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A code page 437 byte and the character it is.
struct RomanByte {
  uint32_t code_point;
  uint8_t byte;
};

// True when "\et" and the byte scan as 0xB4 and the byte, and the conversion writes the byte's character.
bool passes_through_roman_passage(uint8_t byte, const char* character) {
  const uint8_t text[5] = {'\\', 'e', 't', byte, 0};
  uint8_t codes[16];
  const uint16_t n = translit::romanized_to_codes(text, 4, 4, codes, sizeof codes);
  if (n != 2 || codes[0] != translit::kRomanSwitch || codes[1] != byte) return false;
  translit::ComposerState state;
  char out[32];
  const uint32_t m = translit::codes_to_unicode(state, codes, n, out, sizeof out);
  return m == std::strlen(character) && std::memcmp(out, character, m) == 0;
}

struct RomanBytes {
  std::array<RomanByte, 128> entries{};  // sorted by code point
  std::size_t count = 0;
  RomanBytes() {
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char* character = translit::kRomanGlyphUnicode[b];
      if (character == nullptr || !passes_through_roman_passage(static_cast<uint8_t>(b), character)) continue;
      uint32_t cp = 0;
      if (read_utf8(reinterpret_cast<const uint8_t*>(character), std::strlen(character), &cp) == 0) continue;
      std::size_t at = count++;
      while (at > 0 && entries[at - 1].code_point > cp) {
        entries[at] = entries[at - 1];
        --at;
      }
      entries[at] = {cp, static_cast<uint8_t>(b)};
    }
  }
};

const RomanBytes& roman_bytes() {
  static const RomanBytes table;
  return table;
}

}  // namespace

std::size_t read_escape(const uint8_t* text, std::size_t available, uint32_t* code_point) {
  if (available < 8 || text[0] != '<' || text[1] != 'U' || text[2] != '+') return 0;
  uint32_t value = 0;
  std::size_t digits = 0;
  while (digits < 6 && 3 + digits < available && hex_value(text[3 + digits]) >= 0) {
    value = value * 16 + static_cast<uint32_t>(hex_value(text[3 + digits]));
    ++digits;
  }
  if (digits < 4 || 3 + digits >= available || text[3 + digits] != '>') return 0;
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  if (digits > 4 && hex_value(text[3]) == 0) return 0;  // one spelling per character
  *code_point = value;
  return 4 + digits;
}

void append_escape(std::string& out, uint32_t code_point) {
  char digits[8];
  int n = 0;
  for (uint32_t v = code_point; v != 0 || n < 4; v >>= 4) digits[n++] = kHexDigits[v & 0xF];
  out += "<U+";
  while (n > 0) out += digits[--n];
  out += '>';
}

int roman_byte_of(uint32_t code_point) {
  if (code_point < 0x80) {
    return code_point == 0 || code_point == translit::kBackslash ? -1 : static_cast<int>(code_point);
  }
  const RomanBytes& table = roman_bytes();
  std::size_t low = 0, high = table.count;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (table.entries[mid].code_point < code_point) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low < table.count && table.entries[low].code_point == code_point) return table.entries[low].byte;
  return -1;
}

}  // namespace encodings
