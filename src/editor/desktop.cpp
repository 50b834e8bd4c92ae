// kirnu on a desktop (see desktop.h).
#include "editor/desktop.h"

#include <cstdio>
#include <cstring>

#include "editor/screen.h"
#include "pc/pc.h"

namespace editor {

// Compares the new caption with the one kept in e.window_title, so the call before each key wait
// reaches the window only after a change: "a.txt" becomes "a.txt *" once modified.
void show_title(Editor& e) {
  char title[sizeof e.window_title];
  const char* name = e.file_name[0] != 0 ? e.file_name : (e.document->modified ? "(no name)" : "");
  std::snprintf(title, sizeof title, "%s%s", name, e.document->modified ? " *" : "");
  if (std::strcmp(title, e.window_title) == 0) return;
  std::memcpy(e.window_title, title, sizeof title);
  pc::set_window_title(machine(e), e.window_title);
}

// Acknowledges the press it reports; the caller then leaves, or takes the close back through
// close_refused when the save failed.
bool take_close_press(Editor& e) {
  if (pc::query_close(machine(e)) != pc::kCloseSelected) return false;
  pc::acknowledge_close(machine(e));
  return true;
}

void close_refused(Editor& e) { pc::cancel_close(machine(e)); }

void hold_close(Editor& e, bool held) { pc::enable_close(machine(e), !held); }

void copy_clip_to_desktop(Editor& e) { pc::clipboard_set_text(machine(e), e.clip.get(), e.clip_length); }

void paste_from_desktop(Editor& e) {
  Document& d = *e.document;
  uint32_t copied = 0;
  pc::clipboard_get_text(machine(e), e.load.get(), kMaxDocumentChars, &copied);
  if (copied == 0) return;
  // Read before the paste, so that redrawing starts at the line where the text went in, wherever
  // the cursor stands afterwards.
  const uint16_t old_line = d.cursor_line;
  paste(d, e.load.get(), static_cast<uint16_t>(copied));
  redraw_lines(e, old_line, kRedrawToBottom);
}

}  // namespace editor
