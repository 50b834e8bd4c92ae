// Paragraph and search string conversion, and the match test built on them.
#include "viewer/convert.h"

#include <cstring>

#include "core/translit/scanner.h"
#include "core/encodings/font_decode.h"

namespace viewer {

uint32_t convert_text(const uint8_t* text, InputFormat format, uint8_t* codes) {
  const uint32_t length = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(text), kParagraphBytes));
  return convert_bytes(text, length, format, codes);
}

uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes) {
  if (format != InputFormat::kRomanized) return encodings::font_text_to_codes(text, length, codes, format);
  return translit::romanized_to_codes(text, static_cast<uint16_t>(length), length, codes,
                                      static_cast<uint16_t>(kCodeBufferBytes - 1));
}

void convert_paragraph(Viewer& v) {
  const uint32_t n = convert_text(v.collection.text.data(), v.collection.format, v.codes.data());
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
