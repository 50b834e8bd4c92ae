// Command-line options and the screen layout.
#include "viewer/settings.h"

namespace viewer {

// Fills in colours and options from the command line and splits the screen into two windows above
// a status line.
void set_monochrome_colours(Settings& s) {
  s.c1 = 7;
  s.c2 = 15;
  s.cw1 = 0;
  s.cw2 = 0;
  s.cw3 = 0;
}

uint8_t colour_option(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Only the low four bits count, so the digits are accumulated modulo 16 and no value can overflow.
  uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = (value * 10 + static_cast<uint32_t>(*p - '0')) & 0xF;
  // The mask turns 16 back into 0 for "-0"; "-3" gives 13.
  if (negative) value = (16 - value) & 0xF;
  return static_cast<uint8_t>(value);
}

void read_options(Settings& s, int argc, char** argv, int first) {
  int i = first;
  if (i < argc && (argv[i][0] == 'O' || argv[i][0] == 'o')) {
    s.old_style = true;
    ++i;
  }
  uint8_t* colours[] = {&s.c1, &s.c2, &s.cw1, &s.cw2, &s.cw3};
  for (uint8_t* colour : colours) {
    // Colours not given keep the values they had, defaults or monochrome.
    if (i >= argc) return;
    *colour = colour_option(argv[i++]);
  }
  if (i < argc) s.italic = false;
}

Layout compute_layout(uint16_t width_px, uint16_t height_px) {
  Layout l;
  l.width_px = width_px;
  // Half the remaining height is rounded up to a multiple of 8: 480 rows give 228, then 232, which
  // leaves 224 for the lower window. At 350 rows the two are 168 and 158.
  l.upper_height_px = static_cast<uint16_t>(((height_px - 24) / 2 + 7) & ~7);
  l.lower_y_px = l.upper_height_px;
  l.lower_height_px = static_cast<uint16_t>(height_px - l.upper_height_px - 24);
  l.status_y_px = static_cast<uint16_t>(height_px - 24);
  return l;
}

}  // namespace viewer
