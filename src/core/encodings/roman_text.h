// What a Roman passage can hold when it stands for Unicode text: ASCII as itself, the code page 437 characters
// that the Roman font draws as their byte (0x80..0xFF), and for every other character a visible escape,
// "<U+2026>": "<U+", four to six upper-case hexadecimal digits (at least four, no zero before them beyond four),
// ">". The escape is read back only inside a Roman passage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace encodings {

constexpr std::size_t kEscapeMaxBytes = 10;  // "<U+10FFFF>"

// The escape at `text` (`available` bytes): its length, with the character in *code_point; 0 when there is none.
std::size_t read_escape(const uint8_t* text, std::size_t available, uint32_t* code_point);

// Appends the escape of a code point.
void append_escape(std::string& out, uint32_t code_point);

// The byte a Roman passage holds for a character: ASCII (but NUL and the backslash, which the scanner reads as
// the start of a backslash word) as itself, else the code page 437 byte that the scanner copies and the Unicode
// conversion gives back as the same character; -1 where the character needs the escape.
int roman_byte_of(uint32_t code_point);

}  // namespace encodings
