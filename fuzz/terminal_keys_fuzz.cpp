// Terminal input is whatever bytes arrive on standard input: decoding must never read past them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);  // exactly sized, so an over-read is caught
  std::vector<pc::Key> keys = host::decode_terminal_bytes(copy.data(), copy.size());
  if (keys.size() > size) __builtin_trap();
  return 0;
}
