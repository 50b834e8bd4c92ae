// Decoding of the two 8-bit Tamil font encodings into phonetic codes. In these files each byte names a glyph
// and the glyphs stand in visual order (a vowel sign drawn before its consonant is stored before it); the
// decoder puts the codes in spoken order, attaching prefix signs to the consonant after them and separate
// signs to the consonant before them.
#pragma once

#include <cstdint>

#include "core/encodings/format.h"

namespace encodings {

// The most codes one byte gives: a consonant with its vowel, or a one-letter English word with its passage
// switches.
constexpr uint32_t kFontCodesPerByte = 3;

// Decodes `length` bytes into `codes` (room for kFontCodesPerByte * length codes) and returns the number of codes
// written; they are not terminated. kMylai and kTty use the MYLAI table (bytes 0x20-0x7F), kQel the bilingual
// TrueType table (bytes 0x80-0xFF). A prefix sign that no consonant takes is dropped at the end.
// In kQel the bytes 0x00-0x7F are Roman: a run of ASCII letters is an English word, decoded as a Roman passage
// (0xB4, the letters, 0xB3), so that it is drawn in the Roman font, found by a search for the word and stored as
// typed; spaces and punctuation between two such words stay in the passage. A passage ends before a line end, a
// backslash (which would start a backslash word in the Romanized text) and any Tamil byte; the signs after it
// never reach back into it.
uint32_t font_text_to_codes(const uint8_t* text, uint32_t length, uint8_t* codes, Format format);

}  // namespace encodings
