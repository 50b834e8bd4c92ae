// The planar screen picture against the picture taken one pixel at a time, as it was first written: the same
// RGB bytes for random video memory, palettes, plane enables, start addresses and screen widths.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/fake_host.h"
#include "pc/machine.h"

namespace pc {
namespace {

// The picture of the planes one pixel at a time: four plane bits, the colour plane enable, the attribute palette.
std::vector<uint8_t> reference_picture(const Machine& m) {
  const Vga& v = m.vga;
  const VgaGeometry g = vga_geometry(v);
  std::vector<uint8_t> rgb(static_cast<size_t>(g.width_px) * g.height_px * 3);
  const bool mono = (v.misc & 1) == 0;
  for (uint32_t y = 0; y < g.height_px; ++y) {
    const uint32_t line = g.start + y * g.bytes_per_line;
    for (uint32_t x = 0; x < g.width_px; ++x) {
      const uint32_t planes = v.planes[(line + x / 8) % kPlaneBytes];
      const int bit = 7 - static_cast<int>(x % 8);
      uint8_t index = 0;
      for (int plane = 0; plane < 4; ++plane) index |= ((planes >> (8 * plane + bit)) & 1) << plane;
      const uint8_t value = v.attr[index & v.attr[kAttrColourPlaneEnable] & 0x0F];
      auto channel = [value](int primary, int secondary) {
        return static_cast<uint8_t>(((value >> primary) & 1) * 0xAA + ((value >> secondary) & 1) * 0x55);
      };
      uint8_t c[3] = {channel(2, 5), channel(1, 4), channel(0, 3)};
      if (mono) {
        const uint8_t level = std::max({c[0], c[1], c[2]});
        c[0] = c[1] = c[2] = level;
      }
      std::copy(c, c + 3, &rgb[(static_cast<size_t>(y) * g.width_px + x) * 3]);
    }
  }
  return rgb;
}

TEST(PictureDifferential, RandomPlanesAndPalettes_SameRgbAsPixelByPixel) {
  FakeHost host;
  auto m = make_machine(host, false);
  std::mt19937 rng(17);
  const uint8_t modes[] = {0x12, 0x10, 0x0F};
  for (int round = 0; round < 12; ++round) {
    video_set_mode(*m, modes[round % 3]);
    if (round % 4 == 3) vesa_set_mode(*m, 0x102);  // 800 x 600
    for (uint32_t& p : m->vga.planes) p = static_cast<uint32_t>(rng());
    for (int i = 0; i < 16; ++i) m->vga.attr[i] = static_cast<uint8_t>(rng() % 64);
    m->vga.attr[kAttrColourPlaneEnable] = static_cast<uint8_t>(round < 6 ? 0x0F : rng() % 16);
    m->vga.crtc[kCrtcStartLow] = static_cast<uint8_t>(round % 2 ? rng() : 0);
    const Picture picture = screen_picture(*m);
    ASSERT_GT(picture.width_px, 0);
    ASSERT_EQ(picture.rgb, reference_picture(*m)) << "round " << round << " width " << picture.width_px;
  }
}

}  // namespace
}  // namespace pc
