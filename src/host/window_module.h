// The window module's interface: window.so, linked against SDL2, exports one extern "C" factory that opens the
// SDL2 window (see window.h) or says why there is none. The executable loads it only when a window is asked for.
#pragma once

#include <string>

#include "host/window.h"

namespace host {

inline constexpr char kWindowModuleFile[] = "window.so";
inline constexpr char kWindowModuleFactory[] = "kv_open_window";

// The factory's type: a new window (the caller owns it), or nullptr with the reason in `why`.
using WindowModuleFactory = Window* (*)(const char* title, int scale, std::string* why);

}  // namespace host

extern "C" host::Window* kv_open_window(const char* title, int scale, std::string* why);
