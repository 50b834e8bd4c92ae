// The decoder tables of the MYLAI encoding and of the bilingual TrueType encoding, as data.
// Letters are phonetic codes: [A]-[X] consonants, [n]-[y] vowels, [z] the pulli, 0xA0-0xB2 special signs.
#include "core/encodings/font_tables.h"

namespace encodings {
namespace {

constexpr GlyphByte itself(uint8_t byte) { return {byte, 0, kHasLetter}; }
constexpr GlyphByte letter(uint8_t code) { return {code, 0, kHasLetter}; }
constexpr GlyphByte sign(uint8_t vowel) { return {0, vowel, kHasVowel}; }
constexpr GlyphByte cv(uint8_t consonant, uint8_t vowel) { return {consonant, vowel, kHasLetter | kHasVowel}; }
constexpr GlyphByte nothing() { return {0, 0, 0}; }

}  // namespace

// MYLAI: bytes 0x20-0x7F, four rows of eight per line. Byte 0x49 is the long sign ii (the font draws it so).
const GlyphByte kMylaiTable[96] = {
    // 0x20          0x21           0x22           0x23           0x24           0x25           0x26           0x27
    itself(0x20),  letter(0xAF),  letter('u'),   letter('z'),   cv('R', 'o'),  itself(0x25),  itself(0x26),  letter('t'),
    // 0x28          0x29           0x2A           0x2B           0x2C           0x2D           0x2E           0x2F
    itself(0x28),  itself(0x29),  itself(0x2A),  itself(0x2B),  itself(0x2C),  itself(0x2D),  itself(0x2E),  itself(0x2F),
    // 0x30          0x31           0x32           0x33           0x34           0x35           0x36           0x37
    itself(0x30),  itself(0x31),  itself(0x32),  itself(0x33),  itself(0x34),  itself(0x35),  itself(0x36),  itself(0x37),
    // 0x38          0x39           0x3A           0x3B           0x3C           0x3D           0x3E           0x3F
    itself(0x38),  itself(0x39),  letter('q'),   letter('p'),   sign('r'),     itself(0x3D),  sign('s'),     itself(0x3F),
    // 0x40          0x41           0x42           0x43           0x44           0x45           0x46           0x47
    itself(0x40),  sign('v'),     cv('Q', 'r'),  cv('C', 'r'),  cv('E', 'r'),  sign('u'),     cv('E', 'p'),  cv('E', 'q'),
    // 0x48          0x49           0x4A           0x4B           0x4C           0x4D           0x4E           0x4F
    sign('r'),     sign('q'),     sign('s'),     cv('A', 'r'),  cv('M', 'r'),  cv('J', 'r'),  cv('H', 'r'),  letter('x'),
    // 0x50          0x51           0x52           0x53           0x54           0x55           0x56           0x57
    cv('A', 's'),  cv('P', 'r'),  cv('L', 'r'),  cv('S', 'n'),  cv('G', 'r'),  letter('s'),   cv('C', 's'),  cv('D', 'r'),
    // 0x58          0x59           0x5A           0x5B           0x5C           0x5D           0x5E           0x5F
    cv('X', 'n'),  cv('K', 'r'),  cv('O', 'r'),  cv('R', 'n'),  sign('s'),     cv('F', 'n'),  sign('v'),     letter('v'),
    // 0x60          0x61           0x62           0x63           0x64           0x65           0x66           0x67
    letter('n'),   sign('o'),     cv('Q', 'n'),  cv('C', 'n'),  cv('E', 'n'),  sign('t'),     sign('z'),     cv('B', 'n'),
    // 0x68          0x69           0x6A           0x6B           0x6C           0x6D           0x6E           0x6F
    cv('V', 'n'),  sign('p'),     cv('W', 'n'),  cv('A', 'n'),  cv('M', 'n'),  cv('J', 'n'),  cv('H', 'n'),  letter('w'),
    // 0x70          0x71           0x72           0x73           0x74           0x75           0x76           0x77
    cv('I', 'n'),  cv('P', 'n'),  cv('L', 'n'),  cv('U', 'n'),  cv('G', 'n'),  letter('r'),   cv('N', 'n'),  cv('D', 'n'),
    // 0x78          0x79           0x7A           0x7B           0x7C           0x7D           0x7E           0x7F
    cv('T', 'n'),  cv('K', 'n'),  cv('O', 'n'),  cv('R', 'r'),  itself(0x7C),  cv('F', 'r'),  letter('o'),   itself(0x7F),
};

// Bilingual TrueType: bytes 0x80-0xFF (0x00-0x7F are Roman and stand for themselves).
const GlyphByte kQelTable[128] = {
    // 0x80          0x81           0x82           0x83           0x84           0x85           0x86           0x87
    nothing(),     nothing(),     nothing(),     letter('Y'),   letter('Z'),   letter('a'),   letter('b'),   letter('c'),
    // 0x88          0x89           0x8A           0x8B           0x8C           0x8D           0x8E           0x8F
    letter('d'),   letter('e'),   letter('f'),   letter('g'),   letter('h'),   nothing(),     nothing(),     nothing(),
    // 0x90          0x91           0x92           0x93           0x94           0x95           0x96           0x97
    nothing(),     letter('i'),   letter('j'),   letter('k'),   letter('l'),   letter('m'),   sign('m'),     nothing(),
    // 0x98          0x99           0x9A           0x9B           0x9C           0x9D           0x9E           0x9F
    nothing(),     nothing(),     letter(0xA3),  letter(0xA4),  letter(0xA6),  nothing(),     nothing(),     letter(0xA9),
    // 0xA0          0xA1           0xA2           0xA3           0xA4           0xA5           0xA6           0xA7
    nothing(),     cv('A', 'n'),  cv('B', 'n'),  cv('C', 'n'),  cv('D', 'n'),  cv('E', 'n'),  cv('F', 'n'),  cv('G', 'n'),
    // 0xA8          0xA9           0xAA           0xAB           0xAC           0xAD           0xAE           0xAF
    cv('H', 'n'),  cv('I', 'n'),  cv('J', 'n'),  cv('K', 'n'),  cv('L', 'n'),  cv('M', 'n'),  cv('N', 'n'),  cv('O', 'n'),
    // 0xB0          0xB1           0xB2           0xB3           0xB4           0xB5           0xB6           0xB7
    cv('P', 'n'),  cv('Q', 'n'),  cv('R', 'n'),  cv('S', 'n'),  cv('T', 'n'),  cv('U', 'n'),  nothing(),     nothing(),
    // 0xB8          0xB9           0xBA           0xBB           0xBC           0xBD           0xBE           0xBF
    cv('V', 'n'),  cv('W', 'n'),  cv('X', 'n'),  sign('s'),     sign('t'),     sign('u'),     sign('v'),     sign('v'),
    // 0xC0          0xC1           0xC2           0xC3           0xC4           0xC5           0xC6           0xC7
    letter(0xAE),  cv('A', 'r'),  cv('B', 'r'),  cv('C', 'r'),  cv('D', 'r'),  cv('E', 'r'),  cv('F', 'r'),  cv('G', 'r'),
    // 0xC8          0xC9           0xCA           0xCB           0xCC           0xCD           0xCE           0xCF
    cv('H', 'r'),  cv('I', 'r'),  cv('J', 'r'),  cv('K', 'r'),  cv('L', 'r'),  cv('M', 'r'),  cv('N', 'r'),  cv('O', 'r'),
    // 0xD0          0xD1           0xD2           0xD3           0xD4           0xD5           0xD6           0xD7
    cv('P', 'r'),  cv('Q', 'r'),  cv('R', 'r'),  sign('p'),     sign('p'),     sign('p'),     sign('q'),     sign('q'),
    // 0xD8          0xD9           0xDA           0xDB           0xDC           0xDD           0xDE           0xDF
    sign('q'),     sign('z'),     sign('z'),     sign('z'),     sign('z'),     sign('z'),     sign('z'),     sign('o'),
    // 0xE0          0xE1           0xE2           0xE3           0xE4           0xE5           0xE6           0xE7
    letter(0xAF),  cv('A', 's'),  sign('s'),     cv('C', 's'),  sign('r'),     cv('E', 's'),  cv('F', 'o'),  cv('Q', 'o'),
    // 0xE8          0xE9           0xEA           0xEB           0xEC           0xED           0xEE           0xEF
    cv('R', 'o'),  cv('I', 's'),  cv('J', 's'),  cv('L', 'n'),  cv('L', 's'),  sign('s'),     letter(0xAD),  cv('O', 's'),
    // 0xF0          0xF1           0xF2           0xF3           0xF4           0xF5           0xF6           0xF7
    cv('P', 's'),  letter(0xAB),  letter(0xAC),  letter('n'),   letter('o'),   letter('p'),   letter('q'),   letter('r'),
    // 0xF8          0xF9           0xFA           0xFB           0xFC           0xFD           0xFE           0xFF
    letter('s'),   letter('t'),   letter('u'),   letter('v'),   letter('w'),   letter('x'),   letter('z'),   letter(0xAA),
};

}  // namespace encodings
