/*
 * Fills a table of SDL2 function pointers by looking each up by name at run time. Table and
 * outcome are built once and kept, so a failed load is not tried again.
 */
#include "host/sdl/sdl_library.h"

#include <dlfcn.h>

namespace host {
namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

struct Loaded {
  SdlLibrary functions;
  bool ok = false;
  std::string why;
};

Loaded load() {
  Loaded l;
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror may return null, which must not reach the string.
    const char* error = dlerror();
    l.why = std::string("the SDL2 library could not be loaded (") + (error ? error : kLibraryName) + ")";
    return l;
  }
  l.ok = true;
// CreateWindow, for example, is looked up as "SDL_CreateWindow"; testing l.ok keeps the first
// missing name as the reason.
#define KV_SDL_RESOLVE(name)                                                                    \
  l.functions.name = reinterpret_cast<decltype(l.functions.name)>(dlsym(handle, "SDL_" #name)); \
  if (l.functions.name == nullptr && l.ok) {                                                    \
    l.ok = false;                                                                               \
    l.why = "the SDL2 library has no SDL_" #name;                                               \
  }
  KV_SDL_FUNCTIONS(KV_SDL_RESOLVE)
#undef KV_SDL_RESOLVE
  return l;  // the library stays loaded for the rest of the run
}

}  // namespace

const SdlLibrary* sdl_library(std::string* why) {
  static const Loaded loaded = load();
  if (!loaded.ok) *why = loaded.why;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace host
