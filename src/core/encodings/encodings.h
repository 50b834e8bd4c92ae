// The encodings module: text in any of the formats the programs read, as phonetic codes, and phonetic codes
// written back as Romanized Tamil or as Unicode. This header is the whole interface; the parts:
//   format.h          the formats, and the format a file name's extension gives
//   font_decode.h     the .MYL and .QEL font encodings to codes
//   unicode_decode.h  UTF-8 to codes
//   romanize.h        codes to Romanized text that the scanner reads back as the same codes
//   unicode_text.h    whole texts between UTF-8 and Romanized, byte for byte; the test for UTF-8 Tamil
//   roman_text.h      the Roman passage bytes (code page 437) and the "<U+2026>" escape
// Romanized text to codes is translit's scanner; codes to Unicode is translit's codes_to_unicode (append_unicode
// adds the escapes and the two forms of ொ ோ ௌ ஔ).
#pragma once

#include <cstdint>

#include "core/encodings/font_decode.h"
#include "core/encodings/format.h"
#include "core/encodings/romanize.h"
#include "core/encodings/unicode_decode.h"
#include "core/encodings/unicode_text.h"

namespace encodings {

// The most codes one byte of text in `format` gives (one more code may follow at the end of a Romanized text).
constexpr uint32_t max_codes_per_byte(Format format) {
  switch (format) {
    case Format::kRomanized: return 3;
    case Format::kUnicode: return kMaxCodesPerUtf8Byte;
    default: return kFontCodesPerByte;
  }
}

// One paragraph or line of text in `format` as phonetic codes, from a Tamil passage at the start of a word;
// returns the number of codes written into `codes`, at most `capacity` (what does not fit is dropped). UTF-8
// here never fails: a byte that is not valid UTF-8 reads as the escape of U+FFFD, and both forms of ொ ோ ௌ ஔ are
// the same letters.
uint32_t text_to_codes(Format format, const uint8_t* text, uint32_t length, uint8_t* codes, uint32_t capacity);

}  // namespace encodings
