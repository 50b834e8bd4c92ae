// Opens the SDL2 window when the host was built with SDL2; otherwise says why there is none.
#include "host/window.h"

namespace host {

#ifdef KV_HAVE_SDL2
std::unique_ptr<Window> open_sdl_window(const std::string& title, int scale, std::string* why);
#endif

std::unique_ptr<Window> open_window(const std::string& title, int scale, std::string* why) {
#ifdef KV_HAVE_SDL2
  return open_sdl_window(title, scale, why);
#else
  (void)title;
  (void)scale;
  *why = "this build has no window support (SDL2 was not found)";
  return nullptr;
#endif
}

}  // namespace host
