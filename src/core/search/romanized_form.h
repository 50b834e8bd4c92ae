// A paragraph in Romanized Tamil or in Unicode Tamil, whatever its input format: text already in that form as it
// is, other text converted (font-encoded text decoded and re-encoded as readable Romanized Tamil, the form
// velormi stores such paragraphs in).
#pragma once

#include <cstdint>
#include <string>

#include "core/search/input_format.h"

namespace search {

// Appends the Romanized form of the `length` bytes of `text` to `out`; `codes` is room for kCodeBufferBytes (not
// used for Romanized and UTF-8 text). A UTF-8 text leaves its byte order mark out; from the line with a byte that
// is not UTF-8 on, it is given as it is.
void append_romanized(InputFormat format, const uint8_t* text, uint32_t length, uint8_t* codes, std::string& out);

// Appends the Unicode form (UTF-8), from a Tamil passage at the start of the paragraph, as velormi shows it.
void append_unicode(InputFormat format, const uint8_t* text, uint32_t length, uint8_t* codes, std::string& out);

}  // namespace search
