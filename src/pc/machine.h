// The whole emulated PC: low memory with the BIOS data area, the EGA/VGA board, the CGA/colour text memory, the
// Hercules card of a monochrome system, and the DOS handle table. One Machine is one PC; tests build as many as
// they like. The chips are modelled in their own files (vga_*.cpp, hercules.cpp); the BIOS services drive them
// through the same port and memory accesses a program would use.
#pragma once

#include <cstdint>

#include "pc/hercules.h"
#include "pc/host_port.h"
#include "pc/pc.h"
#include "pc/vga.h"

namespace pc {

constexpr uint32_t kLowMemoryBytes = 0x1000;    // interrupt vectors and the BIOS data area
constexpr uint32_t kColourTextBytes = 0x8000;   // B800:0000-7FFF, colour text and CGA graphics
constexpr uint16_t kDosHandles = 20;            // handles 0-4 are the standard devices

// The state of the desktop services (INT 2Fh AX=168Fh): whether the program enabled the close button, and
// where a press of it stands.
struct CloseButton {
  bool aware = false;     // the program enabled or disabled it at least once
  bool enabled = false;   // disabled: a press waits
  bool pressed = false;   // pressed and not cancelled
  bool acknowledged = false;
};

struct Machine {
  HostPort* host = nullptr;                   // what the PC asks of the world outside
  bool monochrome = false;                    // a Hercules card and a monochrome display are fitted
  uint8_t low_memory[kLowMemoryBytes] = {};   // 0000:0000 upward
  Vga vga;                                    // EGA/VGA board, planes at A000h
  uint8_t colour_text[kColourTextBytes] = {}; // B800h
  Hercules hercules;                          // B000h and ports 3B4h-3BFh, present when monochrome
  HostFile* files[kDosHandles] = {};          // open DOS file handles (5 and up)
  CloseButton close;                          // the window's close button, as the program handles it
};

// BIOS data area access by offset in segment 0040h.
uint8_t bda_byte(const Machine& m, uint16_t offset);
uint16_t bda_word(const Machine& m, uint16_t offset);
void set_bda_byte(Machine& m, uint16_t offset, uint8_t value);
void set_bda_word(Machine& m, uint16_t offset, uint16_t value);

}  // namespace pc
