// The blit on the emulated PC: every pixel of and around the rectangle is compared with what the strip, fg and
// bg say it must be, in mode 12h and on the Hercules card, at every x offset within a byte.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/render/draw.h"
#include "render/screen_probe.h"

namespace render {
namespace {

constexpr uint8_t kBefore = 9;  // colour of the screen before a blit (Hercules: lit)

void random_strip(Display& d, uint32_t seed) {
  std::mt19937 rng(seed);
  for (uint8_t& b : d.strip.bytes) b = static_cast<uint8_t>(rng());
}

struct BlitCase {
  int width, height;
  uint8_t bg;
  int stride;
};

// widths that end mid-byte, whole bytes, under one byte; opaque and transparent; fills with stride 0
constexpr BlitCase kBlitCases[] = {
    {13, 24, 4, kStripStride},   {13, 24, kTransparent, kStripStride}, {3, 24, 2, kStripStride},
    {64, 8, kTransparent, kStripStride}, {29, 17, 12, kStripStride},  {21, 24, 6, 0},
    {21, 24, kTransparent, 0},
};

// What a pixel must be after the blit: inside the rectangle ink is fg, paper is bg or what was there.
void expect_blit(ScreenFixture& s, const uint8_t* source, const BlitCase& c, int x, int y, uint8_t fg,
                 uint8_t before, uint8_t lit_fg, uint8_t lit_bg) {
  for (int py = y - 2; py < y + c.height + 2; ++py) {
    for (int px = std::max(0, x - 9); px < x + c.width + 9; ++px) {
      const bool inside = px >= x && px < x + c.width && py >= y && py < y + c.height;
      uint8_t want = before;
      if (inside) {
        const bool ink = c.stride != 0 && strip_ink(source, px - x, py - y);
        if (ink) want = lit_fg;
        else if (c.bg != kTransparent) want = lit_bg;
      }
      ASSERT_EQ(s.pixel(px, py), want) << "pixel " << px << "," << py << " x=" << x << " w=" << c.width
                                       << " bg=" << int(c.bg) << " fg=" << int(fg);
    }
  }
}

TEST(DisplayBlit, Planar_EveryOffsetAndWidth_PixelsMatchStrip) {
  for (const BlitCase& c : kBlitCases) {
    for (int offset = 0; offset < 8; ++offset) {
      ScreenFixture s(false);
      ASSERT_EQ(s.d.adapter_class, 6);
      s.fill_screen(kBefore);
      random_strip(s.d, 7 + offset);
      const uint8_t* source = s.d.strip.bytes + 5;  // a rectangle not at the strip's first column
      const int x = 40 + offset, y = 101;
      blit_strip(s.d, source, c.width, c.height, x, y, 14, c.bg, c.stride);
      expect_blit(s, source, c, x, y, 14, kBefore, 14, c.bg);
    }
  }
}

TEST(DisplayBlit, Hercules_EveryOffsetAndWidth_PixelsMatchStrip) {
  for (const BlitCase& c : kBlitCases) {
    for (int offset = 0; offset < 8; ++offset) {
      ScreenFixture s(true);
      ASSERT_EQ(s.d.adapter_class, 1);
      s.fill_screen(1);  // every pixel lit
      random_strip(s.d, 11 + offset);
      uint8_t copy[sizeof s.d.strip.bytes];
      std::memcpy(copy, s.d.strip.bytes, sizeof copy);
      const int x = 40 + offset, y = 101;  // row 101 is in bank 1
      blit_strip(s.d, s.d.strip.bytes + 5, c.width, c.height, x, y, 7, c.bg, c.stride);
      // Transparent: lit pixels stay lit under paper bits. Opaque: paper is dark.
      expect_blit(s, copy + 5, c, x, y, 7, 1, 1, 0);
    }
  }
}

TEST(DisplayBlit, Planar_LeavesGraphicsControllerInDefaultState) {
  ScreenFixture s(false);
  random_strip(s.d, 1);
  blit_strip(s.d, s.d.strip.bytes, 50, 24, 3, 3, 14, 1, kStripStride);
  EXPECT_EQ(s.m->vga.gc[0], 0);
  EXPECT_EQ(s.m->vga.gc[1], 0);
  EXPECT_EQ(s.m->vga.gc[8], 0xFF);
}

TEST(DisplayBlit, WidthZeroOrNegative_ChangesNothing) {
  ScreenFixture s(false);
  s.fill_screen(kBefore);
  blit_strip(s.d, nullptr, 0, 24, 10, 10, 14, 1, 0);
  blit_strip(s.d, nullptr, -5, 24, 10, 10, 14, 1, 0);
  blit_strip(s.d, nullptr, 20, 0, 10, 10, 14, 1, 0);
  for (int x = 0; x < 40; ++x) ASSERT_EQ(s.pixel(x, 10), kBefore);
}

TEST(DisplayBlit, RectangleBeyondScreen_ClippedToScreen) {
  for (bool hercules : {false, true}) {
    ScreenFixture s(hercules);
    const int w = s.d.screen_width_px, h = s.d.screen_height_px;
    const uint8_t paint = hercules ? 0 : 3;
    s.fill_screen(hercules ? 1 : kBefore);
    // Beyond the right edge: the next scan line's first pixels must not be painted.
    blit_strip(s.d, nullptr, 100, 24, w - 10, 50, 14, paint, 0);
    EXPECT_EQ(s.pixel(w - 1, 50), paint);
    EXPECT_EQ(s.pixel(0, 51), hercules ? 1 : kBefore);
    // Beyond the bottom: video memory after the last scan line stays as it was.
    blit_strip(s.d, nullptr, 40, 24, 0, h - 4, 14, paint, 0);
    EXPECT_EQ(s.pixel(0, h - 1), paint);
    if (!hercules) {
      const uint32_t end_of_screen = static_cast<uint32_t>(h) * s.bytes_per_line();
      for (uint32_t at = end_of_screen; at < end_of_screen + 200; ++at)
        ASSERT_EQ(s.m->vga.planes[at], 0u) << at;
    } else {
      // Row 347 of the card (bank 3, row 86) is off the screen size of 347 rows.
      EXPECT_EQ(s.m->hercules.memory[3 * 0x2000 + 86 * 90], 0);
    }
  }
}

TEST(DisplayBlit, NegativeOrigin_DrawsOnlyTheVisiblePart) {
  ScreenFixture s(false);
  s.fill_screen(0);
  std::memset(s.d.strip.bytes, 0xFF, kStripStride);  // band 0 all ink
  blit_strip(s.d, s.d.strip.bytes + 4, 10, 8, -4, -3, 14, kTransparent, kStripStride);
  EXPECT_EQ(s.pixel(0, 0), 14);
  EXPECT_EQ(s.pixel(5, 4), 14);
  EXPECT_EQ(s.pixel(6, 0), 0);
  EXPECT_EQ(s.pixel(0, 5), 0);
}

TEST(DisplayFrames, RuleAndBoxEdges_ChangeNoPixelBetweenThem) {
  for (bool hercules : {false, true}) {
    ScreenFixture s(hercules);
    const uint8_t before = hercules ? 0 : kBefore, lit = hercules ? 1 : 12;
    s.fill_screen(before);
    draw_rule(s.d, 30, 12);
    draw_box_edges(s.d, 200, 40, 16, 60, 12);
    for (int y = 20; y < 110; ++y) {
      for (int x = 0; x < s.d.screen_width_px; ++x) {
        const bool on = y == 30 || ((y == 60 || y == 99) && x >= 16 && x < 216);
        ASSERT_EQ(s.pixel(x, y), on ? lit : before) << x << "," << y << " hercules " << hercules;
      }
    }
  }
}

}  // namespace
}  // namespace render
