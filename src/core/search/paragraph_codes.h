// A paragraph's bytes, in its file's input format, as the phonetic codes that the search compares.
#pragma once

#include <cstdint>

#include "core/encodings/unicode_decode.h"
#include "core/search/input_format.h"
#include "core/search/paragraph.h"

namespace search {

// The UTF-8 decoder writes the most codes per byte (the scanner and the font decoders three), and one zero
// ends them.
constexpr uint32_t kCodeBufferBytes = encodings::kMaxCodesPerUtf8Byte * kParagraphBytes + 2;

// The `length` bytes of a paragraph's text (at most kParagraphBytes; zero bytes among them are text too) into
// `codes` (kCodeBufferBytes): scanned for Romanized files, decoded for UTF-8 (without a byte order mark) and
// font-encoded ones. Returns the number of codes, not terminated.
uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes);

// The bytes of a byte order mark at the start of a UTF-8 paragraph (the first of its file): 3, else 0. It marks
// the file, not the text, so it is neither searched, shown nor stored.
uint32_t byte_order_mark_bytes(InputFormat format, const uint8_t* text, uint32_t length);

}  // namespace search
