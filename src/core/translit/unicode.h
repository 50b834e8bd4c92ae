// Phonetic codes -> Unicode Tamil text (UTF-8) that any modern program can read: consonants with their vowel
// signs or virama in spoken order, independent vowels, the aaytham, Tamil digits for the numerals, the signs
// Unicode has, old-style letters as their modern spelling. Roman passages and the characters of a backslash word
// come out as typed (bytes from 0x80 as code page 437); markup commands come out as nothing.
#pragma once

#include <cstdint>

#include "core/translit/composer.h"

namespace translit {

// The most UTF-8 bytes one code (or a consonant with its vowel code) can give.
constexpr int kMaxUnicodeBytesPerCode = 12;

// Converts `count` codes into at most `capacity` bytes of UTF-8 and returns the number written. Whole characters
// only: after the first one that does not fit nothing more is written. `state` is the composer's passage state.
uint32_t codes_to_unicode(ComposerState& state, const uint8_t* codes, uint16_t count, char* out,
                          uint32_t capacity);

}  // namespace translit
