// Romanized text from outside through the scanner, the composer and the Unicode conversion, each into an area of
// exactly its capacity (so any write past it is caught), and each result the start of the unbounded one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4000) return 0;
  const uint16_t capacity = data[0];
  const bool old_style = data[1] & 1;
  const uint8_t* text = data + 2;
  const uint16_t length = static_cast<uint16_t>(size - 2);

  std::vector<uint8_t> all_codes(3 * length + 1);
  const uint16_t n = translit::romanized_to_codes(text, length, length, all_codes.data(),
                                                  static_cast<uint16_t>(all_codes.size()));
  std::vector<uint8_t> codes(capacity);
  const uint16_t k = translit::romanized_to_codes(text, length, length, codes.data(), capacity);
  if (k > capacity || k > n || (k > 0 && std::memcmp(codes.data(), all_codes.data(), k) != 0)) std::abort();

  translit::ComposerState state;
  std::vector<uint8_t> all_glyphs(8 * n + 8);
  const uint16_t g = translit::codes_to_glyphs(state, all_codes.data(), n, all_glyphs.data(),
                                               static_cast<uint16_t>(all_glyphs.size()), old_style);
  translit::ComposerState bounded_state;
  std::vector<uint8_t> glyphs(capacity);
  const uint16_t h = translit::codes_to_glyphs(bounded_state, all_codes.data(), n, glyphs.data(), capacity, old_style);
  if (h > capacity || h > g || (h > 0 && std::memcmp(glyphs.data(), all_glyphs.data(), h) != 0)) std::abort();
  if (state.passage != bounded_state.passage || state.backslash_word != bounded_state.backslash_word) std::abort();

  translit::ComposerState unicode_state;
  std::vector<char> unicode(capacity);
  const uint32_t u = translit::codes_to_unicode(unicode_state, all_codes.data(), n, unicode.data(), capacity);
  if (u > capacity) std::abort();
  return 0;
}
