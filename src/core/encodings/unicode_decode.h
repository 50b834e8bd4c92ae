// UTF-8 text to phonetic codes, the inverse of translit's codes_to_unicode: every Tamil letter, vowel sign,
// numeral and sign it writes reads back as the same codes (க்ஷ as [X], ஸ்ரீ as 0xAF). Everything else goes into
// Roman passages, as a Romanized writer would type it: 0xB4, the characters (ASCII as itself, code page 437 bytes,
// escapes for the rest, see roman_text.h), 0xB3. Spaces, digits and punctuation stay in the Tamil passage unless
// they stand between two Roman characters of a line; a Roman passage always ends before a line end, so every line
// starts and ends as a Tamil passage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace encodings {

// How ொ ோ ௌ and the independent ஔ are written: as one code point (U+0BCA, U+0BCB, U+0BCC, U+0B94) or as the two
// of their canonical decomposition (ெ+ா, ே+ா, ெ+ௗ, ஒ+ௗ). Both read as the same letters.
enum class VowelSigns : uint8_t { kJoined, kSplit };

struct Utf8Reading {
  // When set, only this form reads as letters; the other form's code points are kept as escapes after the bare
  // consonant (or after ஒ), so that writing the codes back in this form gives the text's own bytes.
  const VowelSigns* only_form = nullptr;
  // When set, a byte that does not begin valid UTF-8 is read as the escape of U+FFFD (for display and search);
  // otherwise the call stops there and reports it.
  bool replace_invalid = false;
};

// The most codes one byte of UTF-8 gives: a NUL or a backslash is a Roman passage of one escape.
constexpr uint32_t kMaxCodesPerUtf8Byte = 10;

struct Utf8Result {
  bool valid = true;            // false: invalid UTF-8 at error_offset (never with replace_invalid)
  std::size_t error_offset = 0;
};

// Appends the codes of `length` bytes of UTF-8 to `codes`; the text starts as a Tamil passage.
Utf8Result utf8_to_codes(const uint8_t* text, std::size_t length, const Utf8Reading& reading, std::string& codes);

// Counts the vowels of the two forms in a UTF-8 text (invalid bytes are skipped).
struct VowelSignCount {
  std::size_t joined = 0;
  std::size_t split = 0;
};
VowelSignCount count_vowel_signs(const uint8_t* text, std::size_t length);

}  // namespace encodings
