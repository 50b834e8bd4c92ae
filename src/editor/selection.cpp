// Selection, clip buffer and printing. The selection is the characters from the lower to one below the higher of
// the anchor and the cursor; it is not kept up to date under edits, so every edit that ends it clears it.
#include "editor/selection.h"

#include <algorithm>

#include "core/render/printer.h"
#include "editor/desktop.h"
#include "editor/screen.h"

namespace editor {

void clear_selection(Editor& e) { e.selection = Selection{}; }

namespace {

// Edits made while a selection is shown move the text under its anchor; before the anchor is used it is brought
// back to a place the cursor could hold, so a copy or cut never splits a line end.
void settle_anchor(Editor& e) {
  e.selection.anchor_offset = cursor_place(*e.document, e.selection.anchor_offset);
}

}  // namespace

void select_or_copy(Editor& e) {
  Document& d = *e.document;
  if (!has_selection(e)) {
    e.selection.anchor_offset = d.cursor;
    e.selection.anchor_line = e.screen.cursor_line;
    e.selection.anchor_x = e.screen.cursor_x;
    return;
  }
  settle_anchor(e);
  e.clip_length = copy_range(d, e.clip.get(), e.selection.anchor_offset, d.cursor);
  copy_clip_to_desktop(e);
  const uint16_t first = std::min(e.selection.anchor_line, e.screen.cursor_line);
  e.selection.anchor_offset = kNone;
  redraw_lines(e, first, kRedrawToBottom);
  clear_selection(e);
}

void cut_selection(Editor& e) {
  Document& d = *e.document;
  settle_anchor(e);
  if (d.cursor < e.selection.anchor_offset) std::swap(d.cursor, e.selection.anchor_offset);
  e.clip_length = copy_range(d, e.clip.get(), e.selection.anchor_offset, d.cursor);
  copy_clip_to_desktop(e);
  d.cursor = e.selection.anchor_offset;
  delete_range(d, d.cursor, e.clip_length);
  d.cursor_line = line_of(d, d.cursor);
  e.selection.anchor_offset = kNone;
  redraw_lines(e, d.cursor_line, kRedrawToBottom);
  clear_selection(e);
}

void paste_clip(Editor& e) {
  Document& d = *e.document;
  const uint16_t old_line = d.cursor_line;
  e.clip_length = paste(d, e.clip.get(), e.clip_length);
  redraw_lines(e, old_line, kRedrawToBottom);
}

void cancel_selection(Editor& e) {
  const uint16_t line = line_of(*e.document, cursor_place(*e.document, e.selection.anchor_offset));
  e.selection.anchor_offset = kNone;
  redraw_lines(e, line, kRedrawToBottom);
  clear_selection(e);
}

void print_command(Editor& e) {
  Document& d = *e.document;
  const render::StatusLine status{e.screen.status_y, e.settings.c1, e.settings.cw3};
  render::choose_printer(e.display, e.printer, status);
  if (!e.printer.print_mode) {
    redraw_lines(e, e.screen.top_line, d.rows);
    return;
  }
  render::draw_printing_prompt(e.display, status);
  if (has_selection(e)) settle_anchor(e);
  if (!has_selection(e)) {
    redraw_lines(e, 0, d.last_entry);
  } else {
    const uint16_t a = line_of(d, d.cursor);
    const uint16_t b = line_of(d, e.selection.anchor_offset);
    if (e.selection.anchor_offset > d.cursor) {
      redraw_lines(e, a, b - a + 1);
    } else if (e.selection.anchor_offset < d.cursor) {
      redraw_lines(e, b, a - b + 1);
    }
    clear_selection(e);
  }
  render::after_print_prompt(e.display, e.printer, status);
  redraw_lines(e, e.screen.top_line, d.rows);
}

}  // namespace editor
