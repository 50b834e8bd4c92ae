// The one line of --version, the same for every program and tool.
#include "cli/command_line.h"

#ifndef KV_VERSION
#error "KV_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace cli {

std::string version_line(std::string_view name) {
  return std::string(name) + " " KV_VERSION " (MIT License; built-in fonts: SIL Open Font License 1.1)";
}

}  // namespace cli
