// Paragraph conversion: the font decoders for font-encoded files, the Romanized scanner for the others.
#include "core/search/paragraph_codes.h"

#include "core/translit/scanner.h"
#include "core/encodings/font_decode.h"

namespace search {

uint32_t convert_bytes(const uint8_t* text, uint32_t length, InputFormat format, uint8_t* codes) {
  if (format != InputFormat::kRomanized) return encodings::font_text_to_codes(text, length, codes, format);
  return translit::romanized_to_codes(text, static_cast<uint16_t>(length), length, codes,
                                      static_cast<uint16_t>(kCodeBufferBytes - 1));
}

}  // namespace search
