// Long texts (usage texts, exit messages) written to standard output or the printer, a screenful at a time.
#pragma once

#include <cstdint>

namespace pc {
struct Machine;
}

namespace prompt {

// Writes text to the DOS handle with CR LF line ends (a lone LF gets its CR). With lines_per_page above 0 it stops
// before every (lines_per_page + 1)th line end and waits for a key (read_key with wait_count) before going on.
void write_paged(pc::Machine& m, uint16_t handle, const char* text, uint16_t lines_per_page, uint16_t wait_count);

}  // namespace prompt
