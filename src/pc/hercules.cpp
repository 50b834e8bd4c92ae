// The Hercules card's ports. The configuration switch decides what the mode control port may select: graphics
// only with bit 0 set, page 1 only with bit 1 set.
#include "pc/hercules.h"

namespace pc {

bool hercules_graphics(const Hercules& h) { return (h.mode & kHercModeGraphics) != 0; }

bool hercules_port_out(Hercules& h, uint16_t port, uint8_t value) {
  switch (port) {
    case kPortHercIndex: h.crtc_index = value; return false;
    case kPortHercData:
      if (h.crtc_index < sizeof h.crtc) h.crtc[h.crtc_index] = value;
      return false;
    case kPortHercMode: {
      const bool was_graphics = hercules_graphics(h);
      if ((h.config & kHercConfigGraphics) == 0) value &= static_cast<uint8_t>(~kHercModeGraphics);
      if ((h.config & kHercConfigPage1) == 0) value &= static_cast<uint8_t>(~kHercModePage1);
      h.mode = value;
      return was_graphics != hercules_graphics(h);
    }
    case kPortHercConfig: h.config = value; return false;
    default: return false;
  }
}

bool hercules_port_in(Hercules& h, uint16_t port, uint8_t* value) {
  switch (port) {
    case kPortHercIndex: *value = h.crtc_index; return true;
    case kPortHercData: *value = h.crtc_index < sizeof h.crtc ? h.crtc[h.crtc_index] : 0; return true;
    case kPortHercStatus:
      h.status_toggle ^= 0x89;  // retrace and dot bits change from read to read
      *value = static_cast<uint8_t>(0x70 | h.status_toggle);
      return true;
    default: return false;
  }
}

HerculesGeometry hercules_geometry(const Hercules& h) {
  HerculesGeometry g{};
  const bool graphics = hercules_graphics(h);
  g.columns = h.crtc[1];
  g.rows = h.crtc[6];
  g.char_height = static_cast<uint8_t>((h.crtc[9] & 0x1F) + 1);
  g.banks = g.char_height;
  g.width_px = static_cast<uint16_t>(g.columns * (graphics ? 16 : 9));
  g.height_px = static_cast<uint16_t>(g.rows * g.char_height);
  g.bytes_per_line = static_cast<uint16_t>(g.columns * 2);
  return g;
}

}  // namespace pc
