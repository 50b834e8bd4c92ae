// The transliteration alphabet, defined once for the whole system: phonetic code classes, the glyph layout of the
// Tamil font as the composer fills it, the special signs, the markup commands and the two passage markers.
// A phonetic code is one byte per sound unit, sign or switch; a glyph code is one byte naming a font picture.
#pragma once

#include <cstdint>

namespace translit {

// Which kind of passage the text is in: Tamil (transliterated) or Roman (copied as typed).
enum class Passage : uint8_t { kTamil, kRoman };

// ---- Phonetic code classes ---------------------------------------------------------------------------------------
constexpr uint8_t kFirstConsonant = 'A';  // [A] க .. [X] க்ஷ: the 24 consonants
constexpr uint8_t kLastConsonant = 'X';
constexpr uint8_t kExtraSign = 'm';       // [m]: extra vowel sign after a consonant, glyph 0x6D alone
constexpr uint8_t kVowelA = 'n';          // [n] a .. [y] au: the twelve vowels
constexpr uint8_t kVowelAa = 'o';
constexpr uint8_t kVowelI = 'p';
constexpr uint8_t kVowelE = 't';
constexpr uint8_t kVowelEe = 'u';
constexpr uint8_t kVowelAi = 'v';
constexpr uint8_t kVowelO = 'w';
constexpr uint8_t kVowelOo = 'x';
constexpr uint8_t kVowelAu = 'y';
constexpr uint8_t kPulli = 'z';           // pulli after a consonant, aaytham ஃ anywhere else
constexpr uint8_t kFirstSpecial = 0xA0;   // 0xA0..0xB2: Tamil numerals and signs
constexpr uint8_t kLastSpecial = 0xB2;
constexpr uint8_t kTamilSwitch = 0xB3;    // start a Tamil passage
constexpr uint8_t kRomanSwitch = 0xB4;    // start a Roman passage
constexpr uint8_t kRomanEscape = 0xB5;    // one character shown in Roman letters ("\rm", or a stored byte 0xB5)
constexpr uint8_t kOldStyleOn = 0xB6;     // old-style letters on for the rest of the composition
constexpr uint8_t kOldStyleOff = 0xB7;    // old-style letters off for the rest of the composition
constexpr uint8_t kGrantham = 0xB8;       // "\grantham": kept as a code, shows nothing
constexpr uint8_t kBackslash = 0x5C;      // a backslash that began no command: a backslash word follows
constexpr uint8_t kBreak = '_';           // zero-width break between sounds

// A letter code is an ASCII letter; bytes from 0x80 never are.
constexpr bool is_letter(uint8_t c) { return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A); }
constexpr bool is_consonant(uint8_t c) { return c >= kFirstConsonant && c <= kLastConsonant; }
// The codes a consonant takes as its vowel code: [m] .. [z].
constexpr bool is_vowel_code(uint8_t c) { return c >= kExtraSign && c <= kPulli; }

// ---- Glyph layout of the Tamil font --------------------------------------------------------------------------------
// Base glyph (consonant with inherent a) of each consonant code.
constexpr uint8_t kConsonantBaseGlyph[24] = {
  // A     B     C     D     E     F     G     H     I     J     K     L
    0x6B, 0x67, 0x73, 0x62, 0x74, 0x71, 0x64, 0x6F, 0x70, 0x6D, 0x79, 0x72,
  // M     N     O     P     Q     R     S     T     U     V     W     X
    0x6C, 0x76, 0x7A, 0x77, 0x66, 0x6E, 0x69, 0x63, 0x61, 0x68, 0x6A, 0x78,
};

// The other five forms of a consonant are its base glyph plus a fixed offset (modulo 256).
constexpr uint8_t kOffsetI = 0xE0;      // with the i sign (base minus 0x20)
constexpr uint8_t kOffsetIi = 0x20;     // with the ii sign
constexpr uint8_t kOffsetPulli = 0x40;  // dead consonant
constexpr uint8_t kOffsetUu = 0x60;     // with the uu sign
constexpr uint8_t kOffsetU = 0x80;      // with the u sign

// Independent vowel glyphs, [n] .. [y]; au alone adds kAuLengthMark after ஒ.
constexpr uint8_t kVowelGlyph[12] = {
  // n a   o aa  p i   q ii  r u   s uu  t e   u E   v ai  w o   x O   y au
    0x9F, 0xBF, 0xDD, 0xFD, 0x75, 0x55, 0x65, 0x45, 0xD5, 0x95, 0xB5, 0x95,
};
constexpr uint8_t kAaythamGlyph = 0xBE;   // ஃ
constexpr uint8_t kSignE = 0x85;          // ெ, drawn before the consonant
constexpr uint8_t kSignEe = 0xA5;         // ே, drawn before the consonant
constexpr uint8_t kSignAi = 0xF5;         // ை, drawn before the consonant
constexpr uint8_t kSignAa = 0xDE;         // ா, drawn after the consonant
constexpr uint8_t kAuLengthMark = 0x77;   // ள, the length mark of au
constexpr uint8_t kExtraSignGlyph = 0x9C; // drawn after a consonant for [m]
constexpr uint8_t kNoGlyph = 0x00;        // glyph code 0 is never a picture; in the tables below it means "none"

// What a consonant becomes with the code that follows it, indexed by that code minus [m].
struct VowelSign {
  uint8_t before;  // glyph drawn before the consonant, or kNoGlyph
  uint8_t addend;  // added to the base glyph (modulo 256)
  uint8_t after;   // glyph drawn after the consonant, or kNoGlyph
};
constexpr VowelSign kVowelSigns[14] = {
  // before    addend        after
    {kNoGlyph, 0,            kExtraSignGlyph},  // [m] extra sign
    {kNoGlyph, 0,            kNoGlyph},         // [n] a: the bare consonant
    {kNoGlyph, 0,            kSignAa},          // [o] aa
    {kNoGlyph, kOffsetI,     kNoGlyph},         // [p] i
    {kNoGlyph, kOffsetIi,    kNoGlyph},         // [q] ii
    {kNoGlyph, kOffsetU,     kNoGlyph},         // [r] u
    {kNoGlyph, kOffsetUu,    kNoGlyph},         // [s] uu
    {kSignE,   0,            kNoGlyph},         // [t] e
    {kSignEe,  0,            kNoGlyph},         // [u] E
    {kSignAi,  0,            kNoGlyph},         // [v] ai
    {kSignE,   0,            kSignAa},          // [w] o
    {kSignEe,  0,            kSignAa},          // [x] O
    {kSignE,   0,            kAuLengthMark},    // [y] au
    {kNoGlyph, kOffsetPulli, kNoGlyph},         // [z] pulli
};

// Glyphs of the special signs 0xA0 .. 0xB2 in a Tamil passage. The numerals borrow letters of like shape.
constexpr uint8_t kSpecialSignGlyph[19] = {
  // 0     1     2     3     4     5     6     7     8     9      numerals 0xA0 .. 0xA9
    0x30, 0x6B, 0x75, 0x67, 0x73, 0xF2, 0xF3, 0x65, 0x9F, 0xCB,
  // suzhi month year  above Om   Shri  Naa   Raa   naa          0xAA .. 0xB2
    0x80, 0x8D, 0x76, 0x80, 0xE0, 0xC0, 0xBC, 0xFC, 0xBB,
};

// Old-style forms: a consonant with the vowel code it took, and the one glyph that replaces the last two.
struct OldStyleForm {
  uint8_t consonant;
  uint8_t vowel;
  uint8_t glyph;
};
constexpr OldStyleForm kOldStyleForms[10] = {
  // consonant vowel glyph
    {'F',      'o',  0xBC},  // ணா
    {'Q',      'o',  0xFC},  // றா
    {'R',      'o',  0xBB},  // னா
    {'F',      'v',  0xC5},  // ணை
    {'M',      'v',  0xDB},  // லை
    {'P',      'v',  0xDC},  // ளை
    {'R',      'v',  0xE5},  // னை
    {'Q',      'x',  0xFC},  // றோ: ே then the old றா
    {'R',      'x',  0xBB},  // னோ
    {'F',      'x',  0xBC},  // ணோ
};

// ---- Markup commands -------------------------------------------------------------------------------------------------
// Backslash words recognised as a whole, case-sensitive, tried in this order.
struct Command {
  const char* spelling;
  uint8_t code;
};
constexpr Command kCommands[17] = {
  // spelling          code
    {"\\(TAMIL)",      kTamilSwitch},
    {"\\(TAMIL20)",    kTamilSwitch},
    {"\\Tamil",        kTamilSwitch},
    {"\\tamil",        kTamilSwitch},
    {"\\bt",           kTamilSwitch},
    {"\\(ROMAN)",      kRomanSwitch},
    {"\\(ROMAN20)",    kRomanSwitch},
    {"\\roman",        kRomanSwitch},
    {"\\endtamil",     kRomanSwitch},
    {"\\et",           kRomanSwitch},
    {"\\rm",           kRomanEscape},
    {"\\old",          kOldStyleOn},
    {"\\OLD",          kOldStyleOn},
    {"\\new",          kOldStyleOff},
    {"\\NEW",          kOldStyleOff},
    {"\\grantham",     kGrantham},
    {"\\GRANTHAM",     kGrantham},
};

// ---- Passage markers in glyph lines ------------------------------------------------------------------------------------
constexpr int kMarkerLength = 8;
constexpr char kTamilMarker[kMarkerLength + 1] = "\\(TAMIL)";  // Tamil font from here on
constexpr char kRomanMarker[kMarkerLength + 1] = "\\(ROMAN)";  // Roman font from here on

}  // namespace translit
