// The characters fontgen draws for each Tamil-font glyph code, rasterised as one shaped run.
#pragma once

#include <cstdint>
#include <string>

namespace fontgen {

// The characters of the shared glyph-code-to-Unicode table; empty where it has none.
std::u32string tamil_glyph_text(uint8_t code);

}  // namespace fontgen
