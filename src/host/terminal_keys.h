// Keys from a terminal: the bytes a terminal sends (characters, control characters and the escape sequences of
// the cursor block and function keys) decoded into PC keys, so the programs' text-mode pages and prompts can be
// answered from a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/pc.h"

namespace host {

// Decodes the bytes of one read from the terminal. A lone ESC is Esc; ESC and a character is Alt with that key;
// escape sequences the table does not know are dropped.
std::vector<pc::Key> decode_terminal_bytes(const uint8_t* bytes, size_t count);

}  // namespace host
