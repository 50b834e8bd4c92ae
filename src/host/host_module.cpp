// Finds and loads the host's shared modules (see host_module.h) with dlopen: first in the installed layout
// relative to the running executable (PREFIX/bin/.. -> PREFIX/lib/kirnu), then, for a program that runs from
// the build tree itself (KV_BUILD_ROOT), in that tree's modules folder (KV_BUILD_MODULE_DIR). An installed or
// copied program never loads code from the folder it was once built in, which may since belong to anyone.
#include "host/host_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace host {
namespace {

// The folder of the running executable, from /proc/self/exe; empty when it cannot be read.
std::string executable_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string folder(path, static_cast<size_t>(length));
  const size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash);
}

bool is_file(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

}  // namespace

void* load_host_module(const char* file, std::string* why) {
  const std::string folder = executable_folder();
  const std::string installed = folder + "/../lib/kirnu/" + file;
  std::string path = installed;
#if defined(KV_BUILD_MODULE_DIR) && defined(KV_BUILD_ROOT)
  const std::string root = std::string(KV_BUILD_ROOT) + "/";
  if (!is_file(installed) && (folder + "/").compare(0, root.size(), root) == 0) {
    path = std::string(KV_BUILD_MODULE_DIR) + "/" + file;
  }
#endif
  if (!is_file(path)) {
    *why = "the module " + path + " is missing";
    return nullptr;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    *why = "the module " + path + " could not be loaded (" + (reason ? reason : "unknown reason") + ")";
  }
  return module;
}

void* host_module_symbol(void* module, const char* file, const char* symbol, std::string* why) {
  dlerror();
  void* address = dlsym(module, symbol);
  if (address == nullptr) *why = std::string("the module ") + file + " has no " + symbol;
  return address;
}

}  // namespace host
