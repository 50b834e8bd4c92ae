// UTF-8 as RFC 3629 defines it: one to four bytes per code point, no overlong forms, no surrogates, nothing above
// U+10FFFF. Reading never guesses: a byte that does not start a valid sequence is reported where it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace encodings {

constexpr uint32_t kByteOrderMark = 0xFEFF;  // EF BB BF at the start of a text

// The code point at `text` (`available` bytes readable): its length in bytes, or 0 when the bytes there are not
// valid UTF-8 (a sequence cut by the end of `available` is not valid either).
uint8_t read_utf8(const uint8_t* text, std::size_t available, uint32_t* code_point);

// Appends the UTF-8 bytes of a code point (a Unicode scalar value).
void append_utf8(std::string& out, uint32_t code_point);

}  // namespace encodings
