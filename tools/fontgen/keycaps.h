// The key-cap glyphs, codes 1 to 31 of both fonts: a framed key top with the key's label, drawn here
// rather than converted. Code 13 is the 43-column Enter key; code 29 differs between the fonts.
#pragma once

#include <cstdint>

#include "bitmap.h"

namespace fontgen {

enum class FontKind : uint8_t { kRoman, kTamil };

// The key-cap picture of code (1 to 31) in the given font, as wide as that font's width table says.
Bitmap draw_keycap(uint8_t code, FontKind font);

}  // namespace fontgen
