// A paragraph's bytes, in its file's input format, as the phonetic codes that the search compares.
#pragma once

#include <cstdint>

#include "core/search/input_format.h"
#include "core/search/paragraph.h"

namespace search {

// The scanner and the font decoders write at most three codes per byte, and one zero ends them.
constexpr uint32_t kCodeBufferBytes = 3 * kParagraphBytes + 2;

// The `length` bytes of a paragraph's text (at most kParagraphBytes; zero bytes among them are text too) into
// `codes` (kCodeBufferBytes): decoded for font-encoded files, scanned for Romanized ones. Returns the number of
// codes, not terminated.
uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes);

}  // namespace search
