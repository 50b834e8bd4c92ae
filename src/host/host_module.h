// The host's own shared modules: parts that need large desktop libraries (the SDL2 window) live in a module of
// ours, linked normally against those libraries, and are loaded only when a run needs them, so that a headless
// run maps none of them. A module exports one extern "C" factory; the interface behind it is a C++ class.
#pragma once

#include <string>

namespace host {

// The module FILE (for example "window.so") loaded from the modules folder: `../lib/kirnu/` beside the
// executable's folder in an installed tree, else the build tree's modules folder. The handle is kept for the
// whole run. nullptr with the path tried and the loader's reason in `why` when it cannot be loaded.
void* load_host_module(const char* file, std::string* why);

// The address of `symbol` in a loaded module, or nullptr with the reason in `why`.
void* host_module_symbol(void* module, const char* file, const char* symbol, std::string* why);

}  // namespace host
