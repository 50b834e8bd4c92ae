// Conversion of the current paragraph, and of the search string, into phonetic codes.
#pragma once

#include "viewer/viewer_state.h"

namespace viewer {

// The `length` bytes of a paragraph's text (at most kParagraphBytes; zero bytes among them are text too) into
// `codes` (kCodeBufferBytes): decoded for font-encoded files, scanned for Romanized ones. Returns the number of
// codes, not terminated.
uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes);

// The paragraph's text into v.codes (zero-terminated) and v.code_count.
void convert_paragraph(Viewer& v);

// The pattern of the pass from the search string (modes 1 to 3) or the location string (mode 0).
void prepare_pattern(Viewer& v);

// Converts the current paragraph and compares it with the pattern.
bool paragraph_matches(Viewer& v);

}  // namespace viewer
