// The selection, the clip buffer and the print command: F4 starts a selection or copies it, Del cuts it, Ins
// pastes the clip buffer, Esc drops the selection, F7 prints the selected lines or the whole text.
#pragma once

#include "editor/editor_state.h"

namespace editor {

inline bool has_selection(const Editor& e) { return e.selection.anchor_offset != kNone; }
void clear_selection(Editor& e);

void select_or_copy(Editor& e);
void cut_selection(Editor& e);
void paste_clip(Editor& e);
void cancel_selection(Editor& e);
void print_command(Editor& e);

}  // namespace editor
