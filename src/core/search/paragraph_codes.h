// A paragraph's bytes, in its file's input format, as the phonetic codes that the search compares.
#pragma once

#include <cstdint>

#include "core/search/input_format.h"
#include "core/search/paragraph.h"

namespace search {

// The scanner writes at most three codes per byte (the decoders two), and one zero ends them.
constexpr uint32_t kCodeBufferBytes = 3 * kParagraphBytes + 2;

// A paragraph's zero-terminated text (at most kParagraphBytes bytes are taken) into `codes` (kCodeBufferBytes):
// decoded for font-encoded files, scanned for Romanized ones. Returns the number of codes, not terminated.
uint32_t convert_text(const uint8_t* text, InputFormat format, uint8_t* codes);
// The same for the `length` bytes of `text` (at most kParagraphBytes, no zero byte among them), which need no
// terminating zero.
uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes);

}  // namespace search
