// The four search modes and the comparison of a search pattern with a paragraph's phonetic codes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace search {

enum class SearchMode : uint8_t { kNumber = 0, kBeginning = 1, kAnywhere = 2, kAtEnd = 3 };

// A range of codes inside a caller's buffer.
struct CodeSpan {
  const uint8_t* codes = nullptr;
  size_t count = 0;
};

// Turns the converted search string into the pattern compared in `mode` (1 to 3): at the beginning and anywhere
// a final pulli after a consonant is dropped, so that a search ending in a consonant also finds it followed by
// a vowel; at the end it is kept, since a paragraph's last consonant always carries it. Then the spaces and the
// one Roman-passage switch at the front and the one Tamil-passage switch at the back are trimmed away.
CodeSpan search_pattern(const uint8_t* codes, size_t count, SearchMode mode);

// True when the paragraph's codes match the pattern in the given mode. In mode kNumber the pattern is the
// location string as typed.
bool codes_match(SearchMode mode, CodeSpan paragraph, CodeSpan pattern);

}  // namespace search
