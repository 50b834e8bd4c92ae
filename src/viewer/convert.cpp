// Paragraph and search string conversion, and the match test built on them.
#include "viewer/convert.h"

#include <cstring>

#include "core/translit/scanner.h"

namespace viewer {

void convert_paragraph(Viewer& v) {
  const Collection& c = v.collection;
  const uint32_t n = convert_bytes(c.text.data(), c.text_shown, c.format, v.codes.data());
  v.codes[n] = 0;
  v.code_count = n;
}

void prepare_pattern(Viewer& v) {
  if (v.prompt.mode == SearchMode::kNumber) {
    v.pattern = CodeSpan{reinterpret_cast<const uint8_t*>(v.prompt.location), std::strlen(v.prompt.location)};
    return;
  }
  const auto* text = reinterpret_cast<const uint8_t*>(v.prompt.search);
  const uint16_t length = static_cast<uint16_t>(std::strlen(v.prompt.search));
  uint16_t n = translit::romanized_to_codes(text, length, length, v.search_codes, kSearchCodeBytes - 1);
  v.pattern = search_pattern(v.search_codes, n, v.prompt.mode);
}

bool paragraph_matches(Viewer& v) {
  convert_paragraph(v);
  return codes_match(v.prompt.mode, CodeSpan{v.codes.data(), v.code_count}, v.pattern);
}

}  // namespace viewer
