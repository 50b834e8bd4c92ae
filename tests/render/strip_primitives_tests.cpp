// strip_fill and strip_put_glyph on a small strip with a narrow stride, so band crossings and the bytes
// beside the rectangle are all visible.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/render/strip.h"

namespace render {
namespace {

constexpr uint16_t kStride = 10;
using Strip = std::array<uint8_t, 4 * kStride>;

Strip pattern() {
  Strip s;
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0xA5;
  return s;
}

struct FillCase {
  uint16_t width, height;
  uint8_t value;
  int full_bands;      // bands set entirely
  uint8_t part_mask;   // rows of the next band that take value (0: none)
};

TEST(StripFill, heights_setFullBands_andTopRowsOfTheNext) {
  const FillCase cases[] = {
      // width height value full  part
      {3, 24, 0x00, 3, 0x00},
      {3, 8, 0xFF, 1, 0x00},
      {2, 5, 0xFF, 0, 0xF8},
      {2, 13, 0x00, 1, 0xF8},
      {1, 23, 0x0F, 2, 0xFE},
      {4, 0, 0xFF, 0, 0x00},
      {0, 24, 0xFF, 0, 0x00},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " height " << c.height);
    Strip s = pattern();
    strip_fill(s.data() + 1, c.width, c.height, c.value, kStride);
    for (int band = 0; band < 4; ++band)
      for (int col = 0; col < kStride; ++col) {
        const uint8_t got = s[band * kStride + col];
        const bool inside = col >= 1 && col < 1 + c.width;
        uint8_t want = 0xA5;
        if (inside && band < c.full_bands) want = c.value;
        if (inside && band == c.full_bands)
          want = static_cast<uint8_t>((0xA5 & ~c.part_mask) | (c.value & c.part_mask));
        EXPECT_EQ(got, want) << "band " << band << " col " << col;
      }
  }
}

TEST(StripPutGlyph, copiesBandsAtTheStride_replacingWhatWasThere) {
  const uint8_t glyph[6] = {0x01, 0x02, 0x10, 0x20, 0x00, 0xFF};  // 2 columns, 3 bands
  Strip s = pattern();
  strip_put_glyph(s.data() + 7, 2, 24, glyph, kStride);
  for (int band = 0; band < 4; ++band)
    for (int col = 0; col < kStride; ++col) {
      uint8_t want = 0xA5;
      if (band < 3 && (col == 7 || col == 8)) want = glyph[band * 2 + col - 7];
      EXPECT_EQ(s[band * kStride + col], want) << "band " << band << " col " << col;
    }
}

TEST(StripPutGlyph, heightBelowEight_copiesNothing) {
  const uint8_t glyph[3] = {0xFF, 0xFF, 0xFF};
  Strip s = pattern();
  strip_put_glyph(s.data(), 1, 7, glyph, kStride);
  EXPECT_EQ(s, pattern());
}

}  // namespace
}  // namespace render
