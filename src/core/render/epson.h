// The Epson 9-pin driver: one text line of the strip printed as 120 dots per inch bit-image graphics in two
// passes of two interleaved sweeps, the paper moved on 1/6 inch in all.
#pragma once

#include <cstdint>

#include "core/render/printer.h"
#include "core/render/strip.h"

namespace render {

// Prints the line drawn into `strip`, `width` columns wide (0 to 1,200; more is taken as 1,200). The run's first
// Epson line is preceded by the printer reset (CAN, ESC 8). Returns 27 without printing when an Esc is waiting
// at the keyboard (the key stays waiting), else 0. The strip's contents are destroyed.
uint8_t epson_print_line(pc::Machine& m, PrinterState& p, LineStrip& strip, uint16_t width);

// Two bytes of one column in consecutive bands, a above b: a becomes the pair's even rows (a7 a5 a3 a1 b7 b5 b3
// b1) and b its odd rows (a6 a4 a2 a0 b6 b4 b2 b0), bit 7 first.
void interleave_rows(uint8_t& a, uint8_t& b);

}  // namespace render
