// The pattern of a pass from what was typed: in the verse number mode the location string as typed, in the
// other modes the search string scanned into phonetic codes and trimmed for its mode (search_pattern).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/search/match.h"

namespace search {

// The room the codes of a search string of `length` bytes need.
constexpr size_t pattern_code_bytes(size_t length) { return 3 * length + 2; }

// The pattern for `typed` (`length` bytes, at most 65535) in `mode`: it points into `typed` (kNumber) or into
// `codes`, which has room for `capacity` codes.
CodeSpan prepare_pattern(SearchMode mode, const char* typed, size_t length, uint8_t* codes, size_t capacity);

// Whether `typed` may be a location string: only the characters . / 0 to 9 : (those the prompt takes in the
// verse number mode).
bool is_location_string(const char* typed, size_t length);

}  // namespace search
