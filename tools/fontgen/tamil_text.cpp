// The Tamil font's ASCII codes 32 to 64 come from the Tamil outline font itself; its letters will come
// from the shared glyph-code-to-Unicode table once that is in the tree, so no second table is kept here.
#include "tamil_text.h"

namespace fontgen {

std::u32string tamil_glyph_text(uint8_t code) {
  if (code >= 32 && code <= 64) return std::u32string(1, char32_t(code));
  return {};
}

}  // namespace fontgen
