// The editor's command loop: one key at a time, the command bound to it, and the redraw of exactly the lines the
// command may have changed. Returns the document length when the user leaves with Esc.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace editor {

uint16_t run_editor(Editor& e);

// Performs the command of one key code, as the loop does after reading it.
void perform_key(Editor& e, uint16_t key);

}  // namespace editor
