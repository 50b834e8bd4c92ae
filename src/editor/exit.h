// kirnu's one way out: the exit routine restores the text screen, writes "Value returned:" and the code for a
// fatal end, the message (paged), the closing text and the notice, and ends the program with its code.
// Also the paged writer the usage text shares with it.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace editor {

constexpr uint8_t kExitTooLarge = 8;
extern const char kTooLargeMessage[];  // "\nCan not edit files larger than 65472 characters.\n"
// The message for a file of `file_bytes` that is too large: a file within the limit that only the line end
// added at its end takes past it is told so.
const char* too_large_message(uint32_t file_bytes);

// Writes a text with LF line ends to a DOS handle as CR LF lines. With `lines_per_page` above 0, waits for a
// key before the line end that would complete a page (the console's paging); the printer takes no pauses.
void write_text_paged(Editor& e, uint16_t handle, const char* text, uint16_t lines_per_page);

[[noreturn]] void exit_program(Editor& e, uint8_t code, const char* message);

}  // namespace editor
