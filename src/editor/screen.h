// The editor's screen: the upper window shows every line in Tamil script, the lower window the same lines as
// typed, both from the same top line, both with the cursor and the selection; the status line shows the key
// legend. `redraw_lines` is the one operation that draws text lines; in print mode it renders the Tamil lines for
// the printer instead.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace editor {

constexpr uint16_t kRowHeightPx = 24;
constexpr uint16_t kRedrawToBottom = 100;  // a count that redraws from a line down to the window's last row

// R for a screen height: (H - 48) / 48, kept within what the document buffer allows.
uint16_t window_rows(uint16_t screen_height_px);

// Start-up drawing: clears the screen, paints both windows and draws their edges. Sets R and the status line y.
void draw_screen_frame(Editor& e);

// Draws `count` lines from line `first` in both windows, then the key legend.
void redraw_lines(Editor& e, uint16_t first, uint16_t count);

// The key legend on the status line.
void draw_key_legend(Editor& e);

// Draws a prompt-panel or status-line row: x 0, ink c1 on cw3, no cursor.
void draw_panel_row(Editor& e, uint16_t y, const char* text, bool transliterate);
// The same with the cursor bar before glyph `cursor` (255 for none).
void draw_panel_text(Editor& e, uint16_t y, const char* text, uint16_t cursor, bool transliterate);

// x of a prefix of a line in the Roman font and in the Tamil font, as the window offsets measure it.
uint16_t measure_roman_px(const Editor& e, const uint8_t* text, uint16_t count);
uint16_t measure_glyphs_px(const Editor& e, const uint8_t* glyphs, uint16_t count);

}  // namespace editor
