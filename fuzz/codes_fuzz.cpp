// Any bytes taken as phonetic codes, as the viewer's font decoders and a damaged file can produce them, through
// the composer and the Unicode conversion. Each bounded call writes into exactly its capacity (a write past it
// is caught), gives the start of the unbounded result and leaves the passage state and style where the
// unbounded call leaves them. The state is carried over from a first part of the codes, as a paragraph is
// composed line by line.
#include <cstring>
#include <vector>

#include "core/translit/composer.h"
#include "core/translit/unicode.h"
#include "fuzz_input.h"

namespace {

constexpr size_t kGlyphsPerCode = 24;  // generous: two passage markers and a glyph around one code

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const uint16_t capacity = in.byte();
  const uint8_t flags = in.byte();
  const bool old_style = flags & 1;
  if (in.remaining() > 2500) return 0;  // keeps the unbounded room within 16 bits
  const uint16_t count = static_cast<uint16_t>(in.remaining());
  const uint16_t first = count ? static_cast<uint16_t>((flags >> 1) % (count + 1)) : 0;
  const std::vector<uint8_t> codes(in.rest(), in.rest() + count);

  translit::ComposerState carried;
  std::vector<uint8_t> scratch(kGlyphsPerCode * first + kGlyphsPerCode);
  bool style = old_style;
  translit::codes_to_glyphs(carried, codes.data(), first, scratch.data(), static_cast<uint16_t>(scratch.size()),
                            old_style, &style);
  const uint8_t* rest = codes.data() + first;
  const uint16_t rest_count = static_cast<uint16_t>(count - first);

  translit::ComposerState whole_state = carried;
  std::vector<uint8_t> whole(kGlyphsPerCode * rest_count + 2 * kGlyphsPerCode);
  bool whole_style = false;
  const uint16_t g = translit::codes_to_glyphs(whole_state, rest, rest_count, whole.data(),
                                               static_cast<uint16_t>(whole.size()), style, &whole_style);
  FUZZ_CHECK(g <= whole.size());

  translit::ComposerState bounded_state = carried;
  std::vector<uint8_t> bounded(capacity);
  bool bounded_style = false;
  const uint16_t h = translit::codes_to_glyphs(bounded_state, rest, rest_count, bounded.data(), capacity, style,
                                               &bounded_style);
  FUZZ_CHECK(h <= capacity && h <= g);
  FUZZ_CHECK(h == 0 || std::memcmp(bounded.data(), whole.data(), h) == 0);
  FUZZ_CHECK(bounded_state.passage == whole_state.passage);
  FUZZ_CHECK(bounded_state.backslash_word == whole_state.backslash_word);
  FUZZ_CHECK(bounded_style == whole_style);

  translit::ComposerState unicode_state = carried;
  std::vector<char> text(capacity);
  FUZZ_CHECK(translit::codes_to_unicode(unicode_state, rest, rest_count, text.data(), capacity) <= capacity);
  return 0;
}
