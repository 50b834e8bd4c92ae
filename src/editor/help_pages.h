// F1: the Tamil help text, page after page over the whole screen, Esc to end at once.
#pragma once

#include "editor/editor_state.h"

namespace editor {

// Copies the built-in Tamil help text into the editor's help text buffer with CR LF line ends.
void load_help_text(Editor& e);

void show_help_pages(Editor& e);

}  // namespace editor
