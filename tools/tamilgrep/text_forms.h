// A paragraph's phonetic codes written as Unicode Tamil (UTF-8), from a Tamil passage at the start of the
// paragraph, as velormi shows a paragraph.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tamilgrep {

// Writes the codes as UTF-8 into `out` (room for `capacity` bytes) and returns the bytes written.
size_t codes_to_utf8(const uint8_t* codes, uint32_t count, char* out, size_t capacity);

}  // namespace tamilgrep
