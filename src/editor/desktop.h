// kirnu on a desktop: the window title naming the file (with " *" while the text is modified), the window's
// close button, and the desktop clipboard beside the clip buffer. All of it goes through the PC's desktop
// services, which do nothing where there is no desktop.
#pragma once

#include "editor/editor_state.h"

namespace editor {

// Sets the window title when the file name or the modified flag changed since it was last set.
void show_title(Editor& e);

// The close button was pressed and the editor has not yet taken notice: takes notice of it.
bool take_close_press(Editor& e);
// A close that did not end the editor (the save failed): the button can be pressed again.
void close_refused(Editor& e);
// While a question that must be answered is on the screen, a press of the close button waits for the answer.
void hold_close(Editor& e, bool held);

// The clip buffer, after a copy or a cut, also onto the desktop clipboard.
void copy_clip_to_desktop(Editor& e);
// The desktop clipboard's text inserted at the cursor, as much as fits under the size limit (Shift+Ins).
void paste_from_desktop(Editor& e);

}  // namespace editor
