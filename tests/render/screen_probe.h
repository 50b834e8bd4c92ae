// Test helpers for drawing on the emulated PC: a colour machine in mode 12h (or a monochrome one with the
// Hercules card in graphics), and pixel access that reads video memory directly, bypassing the Graphics
// Controller, so that the blit's own register traffic is what is being checked.
#pragma once

#include <gtest/gtest.h>

#include "core/render/adapters.h"
#include "core/render/display.h"
#include "pc/fake_host.h"
#include "pc/machine.h"

namespace render {

struct ScreenFixture {
  pc::FakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> m;
  Display d;

  explicit ScreenFixture(bool hercules) : m(pc::make_machine(host, hercules)) {
    d.machine = m.get();
    d.startup_video_state = set_bios_mode(d, 0xFF);
    set_up_adapter(d, hercules ? 23 : 13);  // HGA or VGA
  }

  uint16_t bytes_per_line() const { return pc::bda_word(*m, 0x4A); }

  // Planar: the colour index; Hercules: 1 lit, 0 dark.
  uint8_t pixel(int x, int y) const {
    const int bit = 7 - x % 8;
    if (d.adapter_class == 1) {
      return (m->hercules.memory[(y % 4) * 0x2000 + (y / 4) * 90 + x / 8] >> bit) & 1;
    }
    const uint32_t planes = m->vga.planes[y * bytes_per_line() + x / 8];
    uint8_t colour = 0;
    for (int p = 0; p < 4; ++p) colour |= ((planes >> (8 * p + bit)) & 1) << p;
    return colour;
  }

  void set_pixel(int x, int y, uint8_t colour) {
    const int bit = 7 - x % 8;
    if (d.adapter_class == 1) {
      uint8_t& byte = m->hercules.memory[(y % 4) * 0x2000 + (y / 4) * 90 + x / 8];
      byte = static_cast<uint8_t>(colour ? byte | (1 << bit) : byte & ~(1 << bit));
      return;
    }
    uint32_t& planes = m->vga.planes[y * bytes_per_line() + x / 8];
    for (int p = 0; p < 4; ++p) {
      const uint32_t mask = 1u << (8 * p + bit);
      planes = (colour >> p) & 1 ? planes | mask : planes & ~mask;
    }
  }

  void fill_screen(uint8_t colour) {
    for (int y = 0; y < d.screen_height_px; ++y)
      for (int x = 0; x < d.screen_width_px; ++x) set_pixel(x, y, colour);
  }
};

// A strip bit: column c, row r (bit 7 of a byte is its band's top row).
inline bool strip_ink(const uint8_t* strip, int c, int r) { return (strip[(r / 8) * kStripStride + c] >> (7 - r % 8)) & 1; }

}  // namespace render
