// The glyph byte tables of the two font encodings: for each byte of the Tamil range, the letter code and the
// vowel code it gives (either may be absent).
#pragma once

#include <cstdint>

namespace encodings {

constexpr uint8_t kHasLetter = 1;
constexpr uint8_t kHasVowel = 2;

struct GlyphByte {
  uint8_t letter = 0;  // letter code, when has & kHasLetter
  uint8_t vowel = 0;   // vowel code, when has & kHasVowel
  uint8_t has = 0;     // 0: the byte gives nothing
};

// Index: byte - 0x20 (MYLAI, bytes 0x20-0x7F) and byte - 0x80 (bilingual TrueType, bytes 0x80-0xFF).
extern const GlyphByte kMylaiTable[96];
extern const GlyphByte kQelTable[128];

}  // namespace encodings
