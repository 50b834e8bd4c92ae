// Everything one program draws with: the machine it draws on, the adapter set up, the screen size, the line
// strip, the glyph tables and the composer's passage state. Each program owns exactly one; tests build their own.
#pragma once

#include <cstdint>

#include "core/render/glyph_tables.h"
#include "core/render/strip.h"
#include "core/translit/composer.h"

namespace pc {
struct Machine;
}

namespace render {

struct Display {
  pc::Machine* machine = nullptr;   // the PC whose BIOS, ports and video memory are used
  uint8_t adapter_class = 0;        // 0 none yet, 1 Hercules, 2 CGA/Toshiba, 4 mono EGA/VGA, 5 EGA, 6 VGA, 8-10 the 800x600 ones
  uint16_t screen_width_px = 640;   // the adapter's screen size (640 x 350 until an adapter is set up)
  uint16_t screen_height_px = 350;
  uint16_t startup_video_state = 0; // the video state word taken at start-up, restored at exit
  uint16_t right_edge_px = 0;       // draw_text_line paints the background up to this x
  bool old_style = false;           // option O: old-style letters
  LineStrip strip;                  // one text line of pixels, drawn and then blitted or printed
  GlyphTables glyphs;               // built once by build_glyph_tables
  translit::ComposerState composer; // the composer's passage state, carried between calls
};

}  // namespace render
