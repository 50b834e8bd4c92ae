// The characters fontgen draws for each Tamil-font glyph code, rasterised as one shaped run.
#pragma once

#include <cstdint>
#include <string>

namespace fontgen {

// Empty for a code that has no character to convert (it is drawn by hand or left blank).
std::u32string tamil_glyph_text(uint8_t code);

}  // namespace fontgen
