// Romanized text from outside through the scanner, the composer and the Unicode conversion, each into an area of
// exactly its capacity (so any write past it is caught), and each result the start of the unbounded one. The
// scanner's codes and state are also those of the scanner as first written (tests/translit/scanner_reference.h),
// from either passage, with a look-ahead past the length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"
#include "translit/scanner_reference.h"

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

  // Against the reference: the text cut before its end (the rest readable), from the start state of data[1].
  const uint16_t cut = static_cast<uint16_t>(length - (data[1] >> 3) % (length + 1u));
  for (const uint16_t room : {capacity, static_cast<uint16_t>(3 * length + 1)}) {
    translit::ScanState state{data[1] & 2 ? translit::Passage::kRoman : translit::Passage::kTamil,
                              (data[1] & 4) != 0};
    translit::ScanState reference_state = state;
    std::vector<uint8_t> fast(room), slow(room);
    const uint16_t f = translit::scan_romanized(state, text, cut, length, fast.data(), room);
    const uint16_t r = scanner_reference::scan_romanized(reference_state, text, cut, length, slow.data(), room);
    if (f != r || (f > 0 && std::memcmp(fast.data(), slow.data(), f) != 0)) std::abort();
    if (state.passage != reference_state.passage || state.backslash_word != reference_state.backslash_word) {
      std::abort();
    }
  }

  translit::ComposerState state;
  // Room for two passage markers and a glyph around every code (a run of one-character backslash words needs
  // about nine glyphs a code), within 16 bits; the bounded call is compared only with a result that fitted.
  std::vector<uint8_t> all_glyphs(std::min<size_t>(24u * n + 24, UINT16_MAX));
  const uint16_t g = translit::codes_to_glyphs(state, all_codes.data(), n, all_glyphs.data(),
                                               static_cast<uint16_t>(all_glyphs.size()), old_style);
  if (g == all_glyphs.size()) return 0;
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
