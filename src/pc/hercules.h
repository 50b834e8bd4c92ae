// The Hercules monochrome graphics card: 64 KB at B000h (two 32 KB pages), the mode control port 3B8h, the
// configuration switch 3BFh and its CRT Controller at 3B4h/3B5h. In graphics mode a page is four interleaved
// banks of 2000h bytes; in text mode the page holds (character, attribute) words as on the monochrome adapter.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint16_t kPortHercIndex = 0x3B4;
constexpr uint16_t kPortHercData = 0x3B5;
constexpr uint16_t kPortHercMode = 0x3B8;
constexpr uint16_t kPortHercStatus = 0x3BA;
constexpr uint16_t kPortHercConfig = 0x3BF;

constexpr uint8_t kHercModeGraphics = 0x02;
constexpr uint8_t kHercModeDisplayOn = 0x08;
constexpr uint8_t kHercModePage1 = 0x80;
constexpr uint8_t kHercConfigGraphics = 0x01;
constexpr uint8_t kHercConfigPage1 = 0x02;

constexpr uint32_t kHerculesBytes = 0x10000;
constexpr uint32_t kHerculesPageBytes = 0x8000;

struct Hercules {
  uint8_t memory[kHerculesBytes] = {};
  uint8_t mode = 0;          // 3B8h as written (graphics and page 1 only when the switch allows them)
  uint8_t config = 0;        // 3BFh
  uint8_t crtc_index = 0;
  uint8_t crtc[18] = {};
  uint8_t status_toggle = 0; // 3BAh: retrace bits change from read to read
};

// Returns true when the mode control changed between text and graphics.
bool hercules_port_out(Hercules& h, uint16_t port, uint8_t value);
bool hercules_port_in(Hercules& h, uint16_t port, uint8_t* value);
bool hercules_graphics(const Hercules& h);

struct HerculesGeometry {
  uint16_t width_px;       // graphics: 16 pixels per character clock; text: 9
  uint16_t height_px;
  uint16_t bytes_per_line; // graphics
  uint8_t banks;           // scan lines per character row: the interleave
  uint16_t columns;        // text
  uint16_t rows;
  uint8_t char_height;
};
HerculesGeometry hercules_geometry(const Hercules& h);

}  // namespace pc
