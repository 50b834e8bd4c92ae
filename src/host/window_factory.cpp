// Opens the window through the window module when the host was built with SDL2; otherwise says why there is none.
// A module that cannot be loaded is a window that cannot be opened: the caller goes on headless or says so.
#include "host/window.h"

#ifdef KV_HAVE_SDL2
#include "host/host_module.h"
#include "host/window_module.h"
#endif

namespace host {

std::unique_ptr<Window> open_window(const std::string& title, int scale, std::string* why) {
#ifdef KV_HAVE_SDL2
  std::string reason;
  void* module = load_host_module(kWindowModuleFile, &reason);
  void* factory = module ? host_module_symbol(module, kWindowModuleFile, kWindowModuleFactory, &reason) : nullptr;
  if (factory == nullptr) {
    *why = "no window can be opened: " + reason;
    return nullptr;
  }
  return std::unique_ptr<Window>(reinterpret_cast<WindowModuleFactory>(factory)(title.c_str(), scale, why));
#else
  (void)title;
  (void)scale;
  *why = "this build has no window support (SDL2 was not found)";
  return nullptr;
#endif
}

}  // namespace host
