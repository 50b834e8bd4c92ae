// Key codes as the viewer's loops see them after read_key: a character, or 0x100 plus the scan code for a key
// without one (the high byte reduced to its bit 0). A wait that ended without a key is told apart first.
#pragma once

#include <cstdint>

namespace viewer {

constexpr uint16_t kKeyCtrlC = 3;
constexpr uint16_t kKeyBackspace = 8;
constexpr uint16_t kKeyEnter = 13;
constexpr uint16_t kKeyEsc = 27;
constexpr uint16_t kKeyHome = 0x147;
constexpr uint16_t kKeyUp = 0x148;
constexpr uint16_t kKeyPgUp = 0x149;
constexpr uint16_t kKeyLeft = 0x14B;
constexpr uint16_t kKeyRight = 0x14D;
constexpr uint16_t kKeyEnd = 0x14F;
constexpr uint16_t kKeyDown = 0x150;
constexpr uint16_t kKeyPgDn = 0x151;
constexpr uint16_t kKeyDel = 0x153;
constexpr uint16_t kKeyTimeOut = 0xFFFF;  // the wait ended without a key

// Folds a read_key result into the codes above.
inline uint16_t fold_key(uint16_t raw) {
  if ((raw & 0xFF00) == 0xFF00) return kKeyTimeOut;
  return raw & 0x1FF;
}

}  // namespace viewer
