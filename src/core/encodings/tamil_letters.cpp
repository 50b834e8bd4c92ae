// The Tamil block as phonetic codes (see tamil_letters.h), eight code points a line.
#include "core/encodings/tamil_letters.h"

namespace encodings {
namespace {

constexpr TamilLetter none() { return {TamilKind::kNone, 0}; }
constexpr TamilLetter consonant(uint8_t c) { return {TamilKind::kConsonant, c}; }
constexpr TamilLetter vowel(uint8_t c) { return {TamilKind::kVowel, c}; }
constexpr TamilLetter sign(uint8_t c) { return {TamilKind::kSign, c}; }
constexpr TamilLetter special(uint8_t c) { return {TamilKind::kSpecial, c}; }
constexpr TamilLetter aaytham() { return {TamilKind::kAaytham, 'z'}; }
constexpr TamilLetter length_mark() { return {TamilKind::kLengthMark, 0}; }

}  // namespace

const TamilLetter kTamilLetters[128] = {
    // U+0B80 - - - ஃ - அ ஆ இ
    none(),         none(),         none(),         aaytham(),      none(),         vowel('n'),     vowel('o'),     vowel('p'),
    // U+0B88 ஈ உ ஊ - - - எ ஏ
    vowel('q'),     vowel('r'),     vowel('s'),     none(),         none(),         none(),         vowel('t'),     vowel('u'),
    // U+0B90 ஐ - ஒ ஓ ஔ க - -
    vowel('v'),     none(),         vowel('w'),     vowel('x'),     vowel('y'),     consonant('A'), none(),         none(),
    // U+0B98 - ங ச - ஜ - ஞ ட
    none(),         consonant('B'), consonant('C'), none(),         consonant('W'), none(),         consonant('D'), consonant('E'),
    // U+0BA0 - - - ண த - - -
    none(),         none(),         none(),         consonant('F'), consonant('G'), none(),         none(),         none(),
    // U+0BA8 ந ன ப - - - ம ய
    consonant('H'), consonant('R'), consonant('I'), none(),         none(),         none(),         consonant('J'), consonant('K'),
    // U+0BB0 ர ற ல ள ழ வ ஶ ஷ
    consonant('L'), consonant('Q'), consonant('M'), consonant('P'), consonant('O'), consonant('N'), consonant('S'), consonant('T'),
    // U+0BB8 ஸ ஹ - - - - ா ி
    consonant('U'), consonant('V'), none(),         none(),         none(),         none(),         sign('o'),      sign('p'),
    // U+0BC0 ீ ு ூ - - - ெ ே
    sign('q'),      sign('r'),      sign('s'),      none(),         none(),         none(),         sign('t'),      sign('u'),
    // U+0BC8 ை - ொ ோ ௌ ் - -
    sign('v'),      none(),         sign('w'),      sign('x'),      sign('y'),      sign('z'),      none(),         none(),
    // U+0BD0 ௐ - - - - - - ௗ
    special(0xAE),  none(),         none(),         none(),         none(),         none(),         none(),         length_mark(),
    // U+0BD8 - - - - - - - -
    none(),         none(),         none(),         none(),         none(),         none(),         none(),         none(),
    // U+0BE0 - - - - - - ௦ ௧
    none(),         none(),         none(),         none(),         none(),         none(),         special(0xA0),  special(0xA1),
    // U+0BE8 ௨ ௩ ௪ ௫ ௬ ௭ ௮ ௯
    special(0xA2),  special(0xA3),  special(0xA4),  special(0xA5),  special(0xA6),  special(0xA7),  special(0xA8),  special(0xA9),
    // U+0BF0 - - - - ௴ ௵ - -
    none(),         none(),         none(),         none(),         special(0xAB),  special(0xAC),  none(),         none(),
    // U+0BF8 ௸ - - - - - - -
    special(0xAD),  none(),         none(),         none(),         none(),         none(),         none(),         none(),
};

}  // namespace encodings
