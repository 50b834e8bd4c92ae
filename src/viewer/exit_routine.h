// The viewer's one way out: the text screen back, "Value returned:" and the code for a fatal end, the usage
// text or the message (paged on the screen), the counts of the last pass, the notice line, and the exit code.
#pragma once

#include <cstdint>

#include "viewer/viewer_state.h"

namespace viewer {

constexpr uint8_t kExitUsage = 1;
constexpr uint8_t kExitFile = 2;
constexpr uint8_t kExitAdapter = 8;
constexpr uint8_t kExitCreate = 9;

// Writes `text` to a DOS handle with CR LF line ends (a lone LF gains its CR). With paging, waits for a key
// before the line end that completes each page of 23 lines.
void write_text(Viewer& v, uint16_t handle, const char* text, bool paged);

[[noreturn]] void viewer_exit(Viewer& v, uint8_t code, const char* text);

}  // namespace viewer
