// The glyph composer's state: which passage the next code belongs to.
#pragma once

#include <cstdint>

namespace translit {

enum class Passage : uint8_t { kTamil, kRoman };

struct ComposerState {
  Passage passage = Passage::kTamil;  // carried from call to call (the viewer composes a paragraph line by line)
};

}  // namespace translit
