// The window's shape for a picture (see window.h).
#include "host/window.h"

namespace host {

WindowGeometry window_geometry(int picture_width_px, int picture_height_px, int scale) {
  if (scale < 1) scale = 1;
  int width = picture_width_px * scale;
  int height = picture_width_px * 3 / 4 * scale;  // a PC monitor shows every mode 4:3
  if (picture_height_px <= 0) height = 0;
  return WindowGeometry{width, height};
}

int fitting_scale(int picture_width_px, int picture_height_px, int desktop_width_px, int desktop_height_px) {
  for (int scale = 3; scale > 1; --scale) {
    WindowGeometry g = window_geometry(picture_width_px, picture_height_px, scale);
    if (g.width_px <= desktop_width_px && g.height_px <= desktop_height_px) return scale;
  }
  return 1;
}

}  // namespace host
