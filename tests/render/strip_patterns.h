// Strip helpers shared by the printer driver tests: one pixel read back, and a strip full of irregular ink.
#pragma once

#include <cstdint>

#include "core/render/strip.h"

namespace render_test {

inline bool pixel(const render::LineStrip& s, int row, int col) {
  return (s.bytes[(row / 8) * render::kStripStride + col] >> (7 - row % 8)) & 1;
}

// Every byte of all four bands from a linear congruential sequence started at seed.
inline render::LineStrip patterned_strip(uint32_t seed) {
  render::LineStrip s;
  uint32_t x = seed;
  for (uint8_t& b : s.bytes) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return s;
}

}  // namespace render_test
