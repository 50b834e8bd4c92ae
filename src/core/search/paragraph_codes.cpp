// Paragraph conversion: the Romanized scanner for Romanized files, the UTF-8 decoder for Unicode ones, the font
// decoders for font-encoded files.
#include "core/search/paragraph_codes.h"

#include <cstring>

#include "core/encodings/encodings.h"
#include "core/translit/scanner.h"

namespace search {

uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes) {
  if (format == InputFormat::kRomanized) {
    return translit::romanized_to_codes(text, static_cast<uint16_t>(length), length, codes,
                                        static_cast<uint16_t>(kCodeBufferBytes - 1));
  }
  if (format == InputFormat::kUnicode) {
    const uint32_t mark = byte_order_mark_bytes(format, text, length);
    return encodings::text_to_codes(format, text + mark, length - mark, codes, kCodeBufferBytes - 1);
  }
  return encodings::font_text_to_codes(text, length, codes, format);
}

uint32_t byte_order_mark_bytes(InputFormat format, const uint8_t* text, uint32_t length) {
  static constexpr uint8_t kMark[] = {0xEF, 0xBB, 0xBF};
  const bool marked = format == InputFormat::kUnicode && length >= 3 && std::memcmp(text, kMark, 3) == 0;
  return marked ? 3 : 0;
}

}  // namespace search
