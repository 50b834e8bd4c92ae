// The window the host shows the emulated PC's graphics screen in. The chain, once: the PC's video memory is
// turned into RGB by pc::screen_picture (the one conversion screenshots use too); the window scales that picture
// by a whole factor and shows it at the monitor's 4:3 shape, so 640 x 350 and 720 x 347 pictures look as they did
// on a PC monitor. Keys come back as PC keys: printable characters from the desktop's text input (its layout,
// dead keys and compose), the other keys and the Ctrl and Alt combinations by their position through the key
// table of pc_keys.h. The window also carries the desktop's clipboard (UTF-8 text) and its title.
// The SDL2 implementation is in sdl/, built only when SDL2 is found, as the module window.so (window_module.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace host {

// The size the window gives a picture: the picture's width times the scale, and the height that makes the
// shape 4:3 (pictures already 4:3 keep their height times the scale).
struct WindowGeometry {
  int width_px;
  int height_px;
};
WindowGeometry window_geometry(int picture_width_px, int picture_height_px, int scale);

// The largest scale from 1 to 3 at which the window fits the desktop area (1 when nothing fits).
int fitting_scale(int picture_width_px, int picture_height_px, int desktop_width_px, int desktop_height_px);

// A key pressed, with the BIOS shift-state byte of the modifiers held as it was pressed.
struct WindowKey {
  pc::Key key;
  uint8_t shift_state;
};

struct WindowInput {
  std::vector<WindowKey> keys; // keys pressed, in order
  uint8_t shift_state = 0;     // the BIOS shift-state byte from the modifiers now held
  bool close_requested = false;
};

class Window {
 public:
  virtual ~Window() = default;
  // Shows the picture (creating or resizing the window as needed).
  virtual void show(const pc::Picture& picture) = 0;
  virtual void hide() = 0;
  virtual bool visible() const = 0;
  // Collects input, waiting at most `timeout_ms` for the first event (0: no wait).
  virtual WindowInput poll(int timeout_ms) = 0;
  // The display's refresh interval, for pacing repaints.
  virtual int frame_interval_ms() const = 0;
  virtual void set_title(const std::string& title) = 0;
  // The desktop clipboard as UTF-8 text: false when it cannot be set, or holds no text.
  virtual bool set_clipboard(const std::string& utf8) = 0;
  virtual bool clipboard(std::string* utf8) = 0;
};

// A window on the desktop, or nullptr with the reason in `why` when none can be opened (no display, the window
// module cannot be loaded, or the host was built without SDL2). `scale` 0 lets the window choose.
std::unique_ptr<Window> open_window(const std::string& title, int scale, std::string* why);

}  // namespace host
