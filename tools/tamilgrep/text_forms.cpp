// Codes to UTF-8 and to Romanized Tamil (see text_forms.h).
#include "text_forms.h"

#include <algorithm>

#include "core/translit/composer.h"
#include "core/translit/unicode.h"

namespace tamilgrep {

size_t codes_to_utf8(const uint8_t* codes, uint32_t count, char* out, size_t capacity) {
  translit::ComposerState state;
  translit::set_tamil_passage(state);
  const auto n = static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF));  // a paragraph's codes are fewer
  return translit::codes_to_unicode(state, codes, n, out, static_cast<uint32_t>(capacity));
}

}  // namespace tamilgrep

