// The blit against the blit as first written (blit_reference.h): after the same rectangles, colours and strips,
// every byte of video memory (the planes, or the Hercules memory) and the Graphics Controller's registers are
// the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/render/draw.h"
#include "render/blit_reference.h"
#include "render/screen_probe.h"

namespace render {
namespace {

// Strips of every density: empty, text-like (a few ink bits), random, and full.
void fill_strip(Display& d, std::mt19937& rng, int density) {
  for (uint8_t& b : d.strip.bytes) {
    switch (density) {
      case 0: b = 0; break;
      case 1: b = rng() % 6 == 0 ? static_cast<uint8_t>(1u << (rng() % 8)) : 0; break;
      case 2: b = static_cast<uint8_t>(rng()); break;
      default: b = 0xFF; break;
    }
  }
}

class BlitDifferential : public testing::TestWithParam<bool> {};

// The planar adapters (VGA) and the Hercules card.
TEST_P(BlitDifferential, RandomRectangles_SameVideoMemoryAsReference) {
  const bool hercules = GetParam();
  ScreenFixture fast(hercules), slow(hercules);
  if (hercules) {
    std::mt19937 fill(3);
    for (uint8_t& b : fast.m->hercules.memory) b = static_cast<uint8_t>(fill());
    std::memcpy(slow.m->hercules.memory, fast.m->hercules.memory, sizeof fast.m->hercules.memory);
  }
  std::mt19937 rng(11);
  for (int round = 0; round < 400; ++round) {
    const int density = static_cast<int>(rng() % 4);
    fill_strip(fast.d, rng, density);
    std::memcpy(slow.d.strip.bytes, fast.d.strip.bytes, sizeof fast.d.strip.bytes);
    const int width = static_cast<int>(rng() % 700) - 20;
    const int height = static_cast<int>(rng() % (kStripBands * 8 + 1));
    const int x = static_cast<int>(rng() % 700) - 40;
    const int y = static_cast<int>(rng() % 500) - 30;
    const uint8_t fg = static_cast<uint8_t>(rng() % 16);
    const uint8_t bg = rng() % 3 == 0 ? kTransparent : static_cast<uint8_t>(rng() % 16);
    const int stride = rng() % 5 == 0 ? 0 : kStripStride;
    const int offset = static_cast<int>(rng() % 64);  // the strip read from a column other than the first
    blit_strip(fast.d, fast.d.strip.bytes + offset, width, height, x, y, fg, bg, stride);
    blit_reference::blit_strip(slow.d, slow.d.strip.bytes + offset, width, height, x, y, fg, bg, stride);
    ASSERT_EQ(std::memcmp(fast.m->vga.planes, slow.m->vga.planes, sizeof fast.m->vga.planes), 0)
        << "round " << round << ": " << width << "x" << height << " at " << x << "," << y << " bg " << int(bg);
    ASSERT_EQ(std::memcmp(fast.m->vga.gc, slow.m->vga.gc, sizeof fast.m->vga.gc), 0) << "round " << round;
    ASSERT_EQ(std::memcmp(fast.m->hercules.memory, slow.m->hercules.memory, sizeof fast.m->hercules.memory), 0)
        << "round " << round << ": " << width << "x" << height << " at " << x << "," << y << " bg " << int(bg);
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, BlitDifferential, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hercules" : "Vga"; });

}  // namespace
}  // namespace render
