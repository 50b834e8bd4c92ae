// Search and replace. Upper and lower case are different letters, as they are in Romanized Tamil. A backslash
// typed into either text is completed to \et\bt with the cursor between, as in the document.
#include "editor/search.h"

#include <cstring>

#include "core/prompt/prompt.h"
#include "core/render/draw.h"
#include "core/render/text_line.h"
#include "core/render/keyboard.h"
#include "editor/screen.h"
#include "editor/selection.h"

namespace editor {
namespace {

constexpr uint16_t kWaitForever = 32766;
constexpr uint16_t kKeyF6 = 0x140;
constexpr uint16_t kKeyIns = 0x152;
constexpr uint16_t kKeyDel = 0x153;

constexpr char kSearchPrompt[] = "thEda vEndia sol? \x1Dil mudikkavum:";
constexpr char kReplacePrompt[] = "maatruch sol?: \x1Cil mudikkavum:";
constexpr char kActionMenu[] =
    "maatra\x1C  neekka\x11  innum thEda\x1D  veLiyERa\x03:";

// Told when a replacement is refused because the document would pass the limit; a key ends the search.
constexpr char kReplaceTooLargeTamil[] = "maatrinaal Edu 65472 ezhuththai thaaNdum.";
constexpr char kReplaceTooLargeEnglish[] = "Not replaced: it would pass 65472 characters.";

uint16_t row_y(const Editor& e, int rows_above_status) { return e.screen.status_y - 24 * rows_above_status; }

// Completes a backslash just typed before the cursor to \et\bt, the cursor after \et; only when all of it fits.
void complete_markup(char* text, uint16_t* cursor) {
  static constexpr char kRest[] = "et\\bt";
  const size_t length = std::strlen(text);
  if (length + 5 > prompt::kSearchTextChars) return;
  std::memmove(text + *cursor + 5, text + *cursor, length - *cursor + 1);
  std::memcpy(text + *cursor, kRest, 5);
  *cursor += 2;
}

// Edits one of the texts until `end_key`, or the cursor reaches the capacity, or Esc when `esc_ends` or the text
// before the cursor is already empty (Esc empties it, so a second Esc leaves). Cuts the text at the cursor and
// returns its new length.
uint16_t ask_text(Editor& e, const char* prompt_text, char* text, uint16_t* cursor, uint16_t end_key,
                  bool esc_ends) {
  draw_panel_row(e, row_y(e, 2), prompt_text, true);
  for (;;) {
    draw_panel_row(e, row_y(e, 1), text, true);
    draw_panel_text(e, e.screen.status_y, text, *cursor, false);
    const bool empty = *cursor == 0;
    const uint16_t key = prompt::prompt_key(machine(e), text, prompt::kSearchTextChars, cursor);
    if (key == prompt::kKeyEsc && (esc_ends || empty)) break;
    if (key == '\\') complete_markup(text, cursor);
    if (key == end_key || *cursor >= prompt::kSearchTextChars) break;
  }
  text[*cursor] = 0;
  return *cursor;
}

// Shows the match at m (n bytes) highlighted with the cursor behind it and reads the user's answer.
uint16_t show_match(Editor& e, uint16_t m, uint16_t n) {
  Document& d = *e.document;
  d.cursor = m;
  d.cursor_line = line_of(d, m);
  redraw_lines(e, d.cursor_line >= d.rows ? d.cursor_line - d.rows : 0, d.rows);
  e.selection.anchor_line = e.screen.cursor_line;
  e.selection.anchor_x = e.screen.cursor_x;
  e.selection.anchor_offset = m;
  d.cursor = m + n;
  d.cursor_line = line_of(d, d.cursor);
  redraw_lines(e, e.selection.anchor_line, 2);
  clear_selection(e);
  draw_panel_row(e, e.screen.status_y, kActionMenu, true);
  return render::read_key(machine(e), kWaitForever);
}

}  // namespace

uint16_t find_text(const Document& d, uint16_t from, const char* text, uint16_t n) {
  if (n == 0 || d.length < 2) return kNone;
  const uint32_t last_end = d.length - 2u;
  for (uint32_t s = from; s + n <= last_end; ++s) {
    if (std::memcmp(d.bytes + s, text, n) == 0) return static_cast<uint16_t>(s);
  }
  return kNone;
}

uint16_t search_and_replace(Editor& e) {
  Document& d = *e.document;
  SearchTexts& t = e.search;
  clear_selection(e);
  uint16_t result = kNone;
  const uint16_t n = ask_text(e, kSearchPrompt, t.search, &t.search_cursor, kKeyF6, false);
  uint16_t m = find_text(d, d.cursor, t.search, n);
  while (m != kNone) {
    result = m + n;
    const uint16_t key = show_match(e, m, n);
    uint16_t next_from = m + 1;
    if (key == kKeyDel) {
      d.cursor = m;
      delete_range(d, m, n);
      d.cursor_line = line_of(d, m);
      next_from = m;  // what followed the match now starts at m
    } else if (key == kKeyIns) {
      const uint16_t r = ask_text(e, kReplacePrompt, t.replacement, &t.replacement_cursor, kKeyIns, true);
      if (d.length - n + r > kMaxDocumentChars) {
        // It would not fit: the match stays, the search ends, and the user is told why.
        draw_panel_row(e, row_y(e, 2), kReplaceTooLargeTamil, true);
        draw_panel_row(e, row_y(e, 1), kReplaceTooLargeEnglish, false);
        render::read_key(machine(e), kWaitForever);
        break;
      }
      const uint16_t line = line_of(d, d.cursor);
      d.cursor = m;
      delete_range(d, m, n);
      insert_block(d, m, reinterpret_cast<const uint8_t*>(t.replacement), r);
      d.cursor = m + r;
      d.cursor_line = line_of(d, d.cursor);
      redraw_lines(e, line, kRedrawToBottom);
    } else if (key != kKeyF6) {
      break;
    }
    result = kNone;
    m = find_text(d, next_from, t.search, n);
  }
  draw_panel_row(e, row_y(e, 2), "", false);
  draw_panel_row(e, row_y(e, 1), "", false);
  return result;
}

}  // namespace editor
