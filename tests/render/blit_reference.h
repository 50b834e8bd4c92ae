// The blit as first written: every pixel of a screen byte taken from the strip one bit at a time; on the planar
// adapters every byte of the rectangle read and written back with its Bit Mask set anew, on the Hercules card
// every byte read, combined and written. Kept as the reference that the
// faster blit is compared with, plane byte for plane byte.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/render/display.h"
#include "pc/pc.h"

namespace blit_reference {

constexpr uint16_t kPlanarSegment = 0xA000;
constexpr uint16_t kGcIndex = 0x3CE;
constexpr uint16_t kGcData = 0x3CF;
constexpr uint8_t kGcSetReset = 0;
constexpr uint8_t kGcEnableSetReset = 1;
constexpr uint8_t kGcBitMask = 8;

struct Rect {
  const uint8_t* source;  // strip column of the rectangle's first column, band 0
  int first_row;          // strip row of the rectangle's top row
  int width, height, x, y;
};

// Cuts the rectangle to the screen; false when nothing is left.
inline bool clip(const render::Display& d, Rect& r) {
  if (r.x < 0) {
    if (r.source) r.source -= r.x;
    r.width += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.first_row -= r.y;
    r.height += r.y;
    r.y = 0;
  }
  r.width = std::min(r.width, static_cast<int>(d.screen_width_px) - r.x);
  r.height = std::min(r.height, static_cast<int>(d.screen_height_px) - r.y);
  return r.width > 0 && r.height > 0;
}

// The strip bit of row `row` in column `col` of the rectangle: bit 7 of a byte is its band's top row.
inline bool strip_bit(const Rect& r, int stride, int row, int col) {
  const int strip_row = r.first_row + row;
  return (r.source[(strip_row / 8) * stride + col] >> (7 - strip_row % 8)) & 1;
}

inline void set_gc(pc::Machine& m, uint8_t index, uint8_t value) {
  pc::port_out(m, kGcIndex, index);
  pc::port_out(m, kGcData, value);
}

inline void touch_byte(pc::Machine& m, uint32_t offset, uint8_t mask) {
  set_gc(m, kGcBitMask, mask);
  const uint16_t at = static_cast<uint16_t>(offset);
  pc::mem_write(m, kPlanarSegment, at, pc::mem_read(m, kPlanarSegment, at));
}

inline void blit_planar(render::Display& d, const Rect& r, uint8_t fg, uint8_t bg, int stride) {
  pc::Machine& m = *d.machine;
  const uint32_t bytes_per_line = pc::mem_read(m, 0x40, 0x4A) | (pc::mem_read(m, 0x40, 0x4B) << 8);
  const int shift = r.x % 8;
  const int aligned_width = r.width + shift;  // counted from the byte boundary at or left of x
  const int groups = (aligned_width + 7) / 8;
  const uint8_t left_mask = static_cast<uint8_t>(0xFF >> shift);
  auto group_mask = [&](int g) {
    uint8_t mask = g == 0 ? left_mask : 0xFF;
    const int remaining = aligned_width - g * 8;
    if (remaining < 8) mask &= static_cast<uint8_t>(0xFF << (8 - remaining));
    return mask;
  };
  const uint32_t first_byte = static_cast<uint32_t>(r.y) * bytes_per_line + static_cast<uint32_t>(r.x / 8);

  if (bg != render::kTransparent) {
    set_gc(m, kGcSetReset, bg);
    set_gc(m, kGcEnableSetReset, 0x0F);
    for (int row = 0; row < r.height; ++row) {
      for (int g = 0; g < groups; ++g) touch_byte(m, first_byte + row * bytes_per_line + g, group_mask(g));
    }
  }
  if (stride != 0) {
    set_gc(m, kGcSetReset, fg);
    set_gc(m, kGcEnableSetReset, 0x0F);
    for (int g = 0; g < groups; ++g) {
      const uint8_t mask = group_mask(g);
      for (int row = 0; row < r.height; ++row) {
        uint8_t pixels = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int col = g * 8 + bit - shift;  // column of the rectangle; before 0 is left of x
          if (col >= 0 && col < r.width && strip_bit(r, stride, row, col)) pixels |= 0x80 >> bit;
        }
        touch_byte(m, first_byte + row * bytes_per_line + g, pixels & mask);
      }
    }
  }
  set_gc(m, kGcSetReset, 0);
  set_gc(m, kGcEnableSetReset, 0);
  set_gc(m, kGcBitMask, 0xFF);
}

constexpr uint16_t kHerculesSegment = 0xB000;
constexpr int kHerculesBytesPerLine = 90;
constexpr int kHerculesBank = 0x2000;

inline void blit_hercules(render::Display& d, const Rect& r, uint8_t bg, int stride) {
  pc::Machine& m = *d.machine;
  const bool merge = bg == render::kTransparent;
  for (int row = 0; row < r.height; ++row) {
    const int screen_row = r.y + row;
    const uint32_t line = (screen_row % 4) * kHerculesBank + (screen_row / 4) * kHerculesBytesPerLine;
    int col = 0;
    while (col < r.width) {
      const int screen_x = r.x + col;
      const uint16_t at = static_cast<uint16_t>(line + screen_x / 8);
      const int first_bit = screen_x % 8;
      const int count = std::min(8 - first_bit, r.width - col);
      uint8_t built = 0;
      for (int i = 0; i < count; ++i) {
        if (stride != 0 && strip_bit(r, stride, row, col + i)) built |= 0x80 >> (first_bit + i);
      }
      const uint8_t run = static_cast<uint8_t>((0xFF >> first_bit) & (0xFF << (8 - first_bit - count)));
      const uint8_t old = pc::mem_read(m, kHerculesSegment, at);
      pc::mem_write(m, kHerculesSegment, at, merge ? old | built : (old & ~run) | built);
      col += count;
    }
  }
}

inline void blit_strip(render::Display& d, const uint8_t* source, int width, int height, int x, int y, uint8_t fg,
                       uint8_t bg, int stride) {
  if (!source) stride = 0;
  Rect r{stride != 0 ? source : nullptr, 0, width, height, x, y};
  if (!clip(d, r)) return;
  if (d.adapter_class == 1) {
    blit_hercules(d, r, bg, stride);
  } else {
    blit_planar(d, r, fg, bg, stride);
  }
}

}  // namespace blit_reference
