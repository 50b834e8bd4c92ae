// The screen as RGB pixels, read back from the hardware the way the monitor sees it: the Hercules card when the
// monochrome mode is in force, else the EGA/VGA board (planes through the attribute palette, the CGA bitmap, or
// colour text), with the geometry its CRT Controller holds. The window and the screenshots both use this.
// Text modes show each cell's background and, for a character other than a blank, a block in its foreground
// colour: the programs' text output goes to the host's terminal, the picture only shows where text stands.
#include <array>

#include "pc/bios_data.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint16_t kMaxSidePx = 2048;

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMonoNormal{0xAA, 0xAA, 0xAA};
constexpr Rgb kMonoBright{0xFF, 0xFF, 0xFF};

// A 6-bit rgbRGB attribute value: the capital bits two thirds of a channel, the small ones one third.
Rgb colour_of(uint8_t value) {
  auto channel = [value](int primary, int secondary) {
    return static_cast<uint8_t>(((value >> primary) & 1) * 0xAA + ((value >> secondary) & 1) * 0x55);
  };
  return Rgb{channel(2, 5), channel(1, 4), channel(0, 3)};
}

// On a monochrome display the brightest channel of the colour is the grey level.
Rgb grey_of(Rgb c) {
  uint8_t level = c.r > c.g ? c.r : c.g;
  level = level > c.b ? level : c.b;
  return Rgb{level, level, level};
}

Picture blank_picture(uint16_t width, uint16_t height) {
  Picture p;
  p.width_px = width > kMaxSidePx ? kMaxSidePx : width;
  p.height_px = height > kMaxSidePx ? kMaxSidePx : height;
  p.rgb.assign(static_cast<size_t>(p.width_px) * p.height_px * 3, 0);
  return p;
}

void put(Picture& p, uint32_t x, uint32_t y, Rgb c) {
  uint8_t* px = &p.rgb[(static_cast<size_t>(y) * p.width_px + x) * 3];
  px[0] = c.r;
  px[1] = c.g;
  px[2] = c.b;
}

// Character cells: the block of a non-blank character covers the cell but for a one-pixel margin and the top and
// bottom quarter.
template <typename CellColours>
void draw_cells(Picture& p, uint16_t columns, uint16_t rows, uint16_t cell_w, uint16_t cell_h, CellColours colours) {
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      Rgb fg, bg;
      const bool ink = colours(r * columns + c, &fg, &bg);
      for (uint32_t dy = 0; dy < cell_h; ++dy) {
        const uint32_t y = r * cell_h + dy;
        if (y >= p.height_px) break;
        for (uint32_t dx = 0; dx < cell_w; ++dx) {
          const uint32_t x = c * cell_w + dx;
          if (x >= p.width_px) break;
          const bool block = ink && dx >= 1 && dx + 1 < cell_w && dy >= cell_h / 4u && dy < cell_h - cell_h / 4u;
          put(p, x, y, block ? fg : bg);
        }
      }
    }
  }
}

// A byte's bits as the low bits of eight nibbles: bit 7 (the leftmost pixel) to nibble 0.
constexpr auto kSpreadBits = [] {
  std::array<uint32_t, 256> spread{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    for (uint32_t k = 0; k < 8; ++k) {
      if (byte & (0x80u >> k)) spread[byte] |= 1u << (4 * k);
    }
  }
  return spread;
}();

bool blank_char(uint8_t ch) { return ch == 0x00 || ch == 0x20 || ch == 0xFF; }

Picture hercules_picture(const Machine& m) {
  const Hercules& h = m.hercules;
  const HerculesGeometry g = hercules_geometry(h);
  Picture p = blank_picture(g.width_px, g.height_px);
  if ((h.mode & kHercModeDisplayOn) == 0) return p;
  const uint32_t page = (h.mode & kHercModePage1) ? kHerculesPageBytes : 0;
  if (hercules_graphics(h)) {
    for (uint32_t y = 0; y < p.height_px; ++y) {
      const uint32_t line = page + (y % g.banks) * 0x2000 + (y / g.banks) * g.bytes_per_line;
      for (uint32_t x = 0; x < p.width_px; ++x) {
        const uint8_t byte = h.memory[(line + x / 8) % kHerculesBytes];
        if (byte & (0x80 >> (x % 8))) put(p, x, y, kMonoBright);
      }
    }
    return p;
  }
  draw_cells(p, g.columns, g.rows, 9, g.char_height, [&](uint32_t cell, Rgb* fg, Rgb* bg) {
    const uint8_t ch = h.memory[(page + cell * 2) % kHerculesBytes];
    const uint8_t attr = h.memory[(page + cell * 2 + 1) % kHerculesBytes];
    *bg = kBlack;
    *fg = (attr & 0x08) ? kMonoBright : kMonoNormal;
    if ((attr & 0x77) == 0x70) {  // reverse video
      *bg = kMonoNormal;
      *fg = kBlack;
      return !blank_char(ch);
    }
    return (attr & 0x07) != 0 && !blank_char(ch);
  });
  return p;
}

Picture vga_picture(const Machine& m) {
  const Vga& v = m.vga;
  const VgaGeometry g = vga_geometry(v);
  Picture p = blank_picture(g.width_px, g.height_px);
  if ((v.attr_index & 0x20) == 0) return p;  // palette being programmed: the screen is dark
  const bool mono = (v.misc & 1) == 0;
  Rgb palette[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = colour_of(v.attr[i]);
    palette[i] = mono ? grey_of(c) : c;
  }

  if (!vga_graphics(v)) {
    const uint16_t columns = static_cast<uint16_t>(v.crtc[kCrtcHorizontalDisplayEnd] + 1);
    const uint16_t char_h = static_cast<uint16_t>((v.crtc[0x09] & 0x1F) + 1);
    draw_cells(p, columns, static_cast<uint16_t>(g.height_px / char_h), 8, char_h,
               [&](uint32_t cell, Rgb* fg, Rgb* bg) {
                 const uint32_t at = (g.start * 2u + cell * 2) % kColourTextBytes;
                 const uint8_t attr = m.colour_text[at + 1];
                 *fg = palette[attr & 0x0F];
                 *bg = palette[(attr >> 4) & 0x07];
                 return !blank_char(m.colour_text[at]);
               });
    return p;
  }

  if (vga_maps_b800(v)) {  // CGA 640 x 200: even lines in the first bank, odd lines in the second
    for (uint32_t y = 0; y < p.height_px; ++y) {
      const uint32_t line = (y & 1) * 0x2000 + (y >> 1) * g.bytes_per_line;
      for (uint32_t x = 0; x < p.width_px; ++x) {
        if (m.colour_text[(line + x / 8) % kColourTextBytes] & (0x80 >> (x % 8))) put(p, x, y, palette[15]);
      }
    }
    return p;
  }

  // Eight pixels at a time: each plane byte spread to one bit in each of eight nibbles (the leftmost pixel in
  // the lowest), the four planes ORed together give the eight colour indices.
  const uint8_t plane_enable = v.attr[kAttrColourPlaneEnable] & 0x0F;
  Rgb shown[16];
  for (int i = 0; i < 16; ++i) shown[i] = palette[i & plane_enable];
  for (uint32_t y = 0; y < p.height_px; ++y) {
    const uint32_t line = g.start + y * g.bytes_per_line;
    uint8_t* px = &p.rgb[static_cast<size_t>(y) * p.width_px * 3];
    for (uint32_t x = 0; x < p.width_px; x += 8) {
      const uint32_t planes = v.planes[(line + x / 8) % kPlaneBytes];
      const uint32_t indices = kSpreadBits[planes & 0xFF] | kSpreadBits[(planes >> 8) & 0xFF] << 1 |
                               kSpreadBits[(planes >> 16) & 0xFF] << 2 | kSpreadBits[planes >> 24] << 3;
      const uint32_t pixels = p.width_px - x < 8 ? p.width_px - x : 8;
      for (uint32_t k = 0; k < pixels; ++k, px += 3) {
        const Rgb c = shown[(indices >> (4 * k)) & 0x0F];
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
      }
    }
  }
  return p;
}

}  // namespace

Picture screen_picture(const Machine& m) {
  if (m.monochrome && bda_byte(m, kBdaVideoMode) == 0x07) return hercules_picture(m);
  return vga_picture(m);
}

}  // namespace pc
