// The LaserJet driver: one text line of the strip printed as PCL raster graphics at 150 dots per inch, one strip
// pixel to one dot, seven text columns (0.7 inch) from the left edge.
#pragma once

#include <cstdint>

#include "core/render/printer.h"
#include "core/render/strip.h"

namespace pc {
struct Machine;
}

namespace render {

// Prints the line drawn into `strip`, `width` columns wide (0 to 1,200; more is taken as 1,200). An empty line
// moves the paper 1/6 inch; any other is padded with blank columns to a multiple of 8 and sent as 24 raster rows.
// The strip's contents are destroyed.
void laserjet_print_line(pc::Machine& m, PrinterState& p, LineStrip& strip, uint16_t width);

// Transposes the 8 x 8 bit matrix of 8 consecutive strip bytes of one band, in place: byte j becomes row j of the
// 8 columns, the leftmost column in bit 7.
void transpose_block(uint8_t* block);

}  // namespace render
