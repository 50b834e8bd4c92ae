// The pattern of a pass (see pattern.h).
#include "core/search/pattern.h"

#include <algorithm>

#include "core/translit/scanner.h"

namespace search {

// The result points into `typed` in mode kNumber and into `codes` otherwise, so that buffer must
// outlive the pattern.
CodeSpan prepare_pattern(SearchMode mode, const char* typed, size_t length, uint8_t* codes, size_t capacity) {
  if (mode == SearchMode::kNumber) return CodeSpan{reinterpret_cast<const uint8_t*>(typed), length};
  const auto* text = reinterpret_cast<const uint8_t*>(typed);
  const auto n16 = static_cast<uint16_t>(length);
  // Clamped before the cast, since a capacity of 65536 would otherwise wrap to 0.
  const uint16_t n = translit::romanized_to_codes(text, n16, n16, codes,
                                                  static_cast<uint16_t>(std::min<size_t>(capacity, 0xFFFF)));
  return search_pattern(codes, n, mode);
}

bool is_location_string(const char* typed, size_t length) {
  // In ASCII this range is '.', '/', the digits and ':'; an empty string passes too.
  return std::all_of(typed, typed + length, [](char c) { return c >= '.' && c <= ':'; });
}

}  // namespace search
