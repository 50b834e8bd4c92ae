// Key scripts come from the command line and from files: any bytes must parse or be refused cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::ScriptParse p = host::parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!p.ok && !p.events.empty()) __builtin_trap();  // a refused script types nothing
  if (p.ok && p.events.size() > size) __builtin_trap();  // never more events than characters
  return 0;
}
