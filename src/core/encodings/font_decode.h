// Decoding of the two 8-bit Tamil font encodings into phonetic codes. In these files each byte names a glyph
// and the glyphs stand in visual order (a vowel sign drawn before its consonant is stored before it); the
// decoder puts the codes in spoken order, attaching prefix signs to the consonant after them and separate
// signs to the consonant before them.
#pragma once

#include <cstdint>

#include "core/encodings/format.h"

namespace encodings {

// Decodes `length` bytes into `codes` (room for 2 * length codes) and returns the number of codes written;
// they are not terminated. kMylai and kTty use the MYLAI table (bytes 0x20-0x7F), kQel the bilingual
// TrueType table (bytes 0x80-0xFF). A prefix sign that no consonant takes is dropped at the end.
uint32_t font_text_to_codes(const uint8_t* text, uint32_t length, uint8_t* codes, Format format);

}  // namespace encodings
