// Whether a name denotes a file DOS opens for reading.
#include "core/prompt/prompt.h"
#include "pc/pc.h"

namespace prompt {

bool file_exists(pc::Machine& m, char* name) {
  upper_case(name);
  uint16_t handle = 0;
  if (pc::dos_open(m, name, 0, &handle) != 0) return false;
  pc::dos_close(m, handle);
  return true;
}

}  // namespace prompt
