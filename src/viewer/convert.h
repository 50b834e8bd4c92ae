// Conversion of the current paragraph, and of the search string, into phonetic codes (the conversion itself is
// the search's: core/search/paragraph_codes.h).
#pragma once

#include <string>

#include "core/search/paragraph_codes.h"
#include "viewer/viewer_state.h"

namespace viewer {

// The paragraph's text into v.codes (zero-terminated) and v.code_count.
void convert_paragraph(Viewer& v);

// The pattern of the pass from the search string (modes 1 to 3) or the location string (mode 0).
void prepare_pattern(Viewer& v);

// Converts the current paragraph and compares it with the pattern.
bool paragraph_matches(Viewer& v);

// The text R shows of the current paragraph: its own bytes, or for a UTF-8 paragraph its Romanized form (from the
// line with a byte that is not UTF-8 on, its own bytes).
std::string roman_view_of_paragraph(const Viewer& v);

}  // namespace viewer
