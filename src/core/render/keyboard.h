// Keyboard input: every key the programs read comes through read_key, which folds the BIOS (ASCII, scan code)
// pair into one 16-bit key code: the ASCII value, 256 + scan code for a key without one (0 for Ctrl+2, scan 3),
// or FF00h + the shift-state byte when no key came.
#pragma once

#include <cstdint>

namespace pc {
struct Machine;
}

namespace render {

constexpr uint32_t kPollsPerCount = 10000;  // keyboard polls in one unit of the wait count
constexpr uint16_t kTimeOutHigh = 0xFF00;   // high byte of the code when no key came

// count 0: one look; a waiting key's code is returned and the key stays in the buffer. count above 0: waits
// for at most count x 10,000 polls, takes the key out and returns its code.
uint16_t read_key(pc::Machine& m, uint16_t count);

// The key code of a BIOS key.
uint16_t key_code(uint8_t ascii, uint8_t scan);

}  // namespace render
