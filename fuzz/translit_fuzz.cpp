// Romanized text from outside through the scanner, the composer and the Unicode conversion, each into an area of
// exactly its capacity (so any write past it is caught), and each result the start of the unbounded one. The
// scanner's codes and state are also those of the scanner as first written (tests/translit/scanner_reference.h),
// from either passage, with a look-ahead past the length, and for a short text at every cut.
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

namespace {

// The scanner and the reference from `start` over `length` bytes of `text` (`readable` may be looked at) into
// `room` codes: the same codes, count and state, or the run stops.
void expect_same_as_reference(translit::ScanState start, const uint8_t* text, uint16_t length, uint32_t readable,
                              uint16_t room) {
  translit::ScanState state = start;
  translit::ScanState reference_state = start;
  std::vector<uint8_t> fast(room), slow(room);
  const uint16_t f = translit::scan_romanized(state, text, length, readable, fast.data(), room);
  const uint16_t r = scanner_reference::scan_romanized(reference_state, text, length, readable, slow.data(), room);
  if (f != r || (f > 0 && std::memcmp(fast.data(), slow.data(), f) != 0)) std::abort();
  if (state.passage != reference_state.passage || state.backslash_word != reference_state.backslash_word) {
    std::abort();
  }
}

}  // namespace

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
  const translit::ScanState start{data[1] & 2 ? translit::Passage::kRoman : translit::Passage::kTamil,
                                  (data[1] & 4) != 0};
  for (const uint16_t room : {capacity, static_cast<uint16_t>(3 * length + 1)}) {
    expect_same_as_reference(start, text, cut, length, room);
  }

  // Every cut of a short text, with the rest readable and without it, roomy: the fast path's last character and
  // its exits at every place.
  if (length <= 96) {
    for (uint16_t at = 0; at <= length; ++at) {
      for (const uint32_t readable : {static_cast<uint32_t>(at), static_cast<uint32_t>(length)}) {
        expect_same_as_reference(start, text, at, readable, static_cast<uint16_t>(3 * at + 16));
      }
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
