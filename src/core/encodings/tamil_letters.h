// What each code point of the Unicode Tamil block (U+0B80..U+0BFF) is as phonetic codes: the inverse of what
// translit's codes_to_unicode writes. Consonants, independent vowels, vowel signs and the virama, the aaytham,
// numerals and the signs the scanner has words for; the other code points of the block have no phonetic code.
#pragma once

#include <cstdint>

namespace encodings {

constexpr uint32_t kTamilBlockFirst = 0x0B80;
constexpr uint32_t kTamilBlockLast = 0x0BFF;

enum class TamilKind : uint8_t {
  kNone,        // no phonetic code (an unassigned code point, ௗ alone, ௰ ௱ ௲, ஂ, the other symbols)
  kConsonant,   // code: the consonant, [A]..[X]
  kVowel,       // code: the independent vowel, [n]..[y]
  kSign,        // code: the vowel code of the sign after a consonant, [o]..[y], or the virama [z]
  kAaytham,     // code: [z]
  kSpecial,     // code: a numeral or sign, 0xA0..0xAE
  kLengthMark,  // ௗ, U+0BD7: only as the second half of ௌ or ஔ
};

struct TamilLetter {
  TamilKind kind;
  uint8_t code;
};

// Index: code point - kTamilBlockFirst.
extern const TamilLetter kTamilLetters[128];

// Code points the decoder reads as one unit beyond single letters.
constexpr uint32_t kVirama = 0x0BCD;
constexpr uint32_t kLetterKa = 0x0B95, kLetterSsa = 0x0BB7;  // க ் ஷ is க்ஷ, [X]
constexpr uint32_t kLetterSa = 0x0BB8, kLetterRa = 0x0BB0, kSignIi = 0x0BC0;  // ஸ ் ர ீ is ஸ்ரீ, 0xAF
constexpr uint32_t kSignE = 0x0BC6, kSignEe = 0x0BC7, kSignAa = 0x0BBE, kLengthMarkAu = 0x0BD7;
constexpr uint32_t kVowelO = 0x0B92;

// The vowels written either as one code point or as two: ொ ோ ௌ and the independent ஔ.
struct TwoPartVowel {
  uint32_t whole;   // the one code point
  uint32_t first;   // the two code points of the same letter
  uint32_t second;
  uint8_t code;     // the vowel code
};
constexpr TwoPartVowel kTwoPartVowels[4] = {
  // whole   first    second   code
    {0x0BCA, kSignE,  kSignAa,       'w'},  // ொ = ெ + ா
    {0x0BCB, kSignEe, kSignAa,       'x'},  // ோ = ே + ா
    {0x0BCC, kSignE,  kLengthMarkAu, 'y'},  // ௌ = ெ + ௗ
    {0x0B94, kVowelO, kLengthMarkAu, 'y'},  // ஔ = ஒ + ௗ
};

inline TamilLetter tamil_letter(uint32_t cp) {
  if (cp < kTamilBlockFirst || cp > kTamilBlockLast) return {TamilKind::kNone, 0};
  return kTamilLetters[cp - kTamilBlockFirst];
}

}  // namespace encodings
