// The video BIOS of the emulated PC: its mode table and the set-mode routine, which programs the board through
// the same port writes a program would use and keeps the BIOS data area.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace pc {

enum class ModeKind : uint8_t {
  kColourText,  // 80 x 25 (character, attribute) words at B800h
  kMonoText,    // the Hercules card in text mode, words at B000h
  kCga,         // 640 x 200 two colours at B800h, two interleaved banks of 2000h bytes
  kPlanar,      // four planes at A000h
};

struct VideoMode {
  uint8_t number;
  ModeKind kind;
  uint16_t width_px;     // text: columns x character width
  uint16_t height_px;
  uint8_t columns;       // 0040:004Ah; in graphics modes also the bytes per scan line
  uint8_t rows;          // 0040:0084h, text rows - 1
  uint8_t char_height;
  uint16_t page_bytes;   // 0040:004Ch
  uint8_t pages;
  uint8_t misc;          // Miscellaneous Output; bit 0 clear means a monochrome display
};

// The row of `number`, or nullptr for a mode this BIOS does not have.
const VideoMode* find_video_mode(uint8_t number);

// Sets a mode (bit 7 of the number keeps video memory). `notify` tells the host afterwards. Modes the BIOS does
// not have, and mode 7 without a monochrome card, change nothing.
void set_video_mode(Machine& m, uint8_t number, bool notify);

}  // namespace pc
