// The viewer's settings from its command line and the screen layout computed from the screen size.
#pragma once

#include <cstdint>

namespace viewer {

struct Settings {
  bool old_style = false;  // O: old-style lai, Lai, nai, Nai, Naa
  uint8_t c1 = 14;         // character colour of all text
  uint8_t c2 = 2;          // second character colour (read, not drawn)
  uint8_t cw1 = 1;         // background of the upper window and of the paragraph display
  uint8_t cw2 = 6;         // background of the lower window
  uint8_t cw3 = 0;         // background of the status line
  bool italic = true;      // rendered Tamil lines are slanted
};

// The colours of the Hercules card, set when it is chosen (options given afterwards override them).
void set_monochrome_colours(Settings& s);

// Reads the options after the file and adapter arguments: argv[first..argc-1]. An argument starting with O or o
// sets old style; then up to five colours (decimal, reduced to 0-15); any argument after them clears the slant.
void read_options(Settings& s, int argc, char** argv, int first);

// A colour option as the C library's integer conversion reads it, reduced to its low four bits.
uint8_t colour_option(const char* text);

struct Layout {
  uint16_t width_px = 0;
  uint16_t upper_height_px = 0;  // the upper window, from row 0
  uint16_t lower_y_px = 0;       // the lower window, below it
  uint16_t lower_height_px = 0;
  uint16_t status_y_px = 0;      // the status line, 24 rows at the bottom
};

Layout compute_layout(uint16_t width_px, uint16_t height_px);

}  // namespace viewer
