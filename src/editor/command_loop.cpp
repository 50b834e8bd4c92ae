// The key table and the commands behind it. Every key code not in the table types the character of its low
// eight bits (an extended key its scan code); a key whose low byte is 0 types nothing, since the document cannot
// hold a zero byte that the user typed.
#include "editor/command_loop.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/render/keyboard.h"
#include "pc/pc.h"
#include "editor/desktop.h"
#include "editor/exit.h"
#include "editor/file_dialogs.h"
#include "editor/help_pages.h"
#include "editor/motion.h"
#include "editor/screen.h"
#include "editor/search.h"
#include "editor/selection.h"

namespace editor {
namespace {

constexpr uint16_t kWaitForever = 32766;
constexpr uint16_t kEsc = 27;

Document& doc(Editor& e) { return *e.document; }

// After typing, a line break or the markup pair, which added the bytes from `start` to a document of
// `length_before` bytes: past the limit the text must be saved, then the editor ends. The addition is taken out
// first, so the file saved is the text as it was before the key, which can be opened again; the exit message
// tells what was left out.
void check_size(Editor& e, uint16_t start, uint16_t length_before) {
  Document& d = doc(e);
  if (d.length <= kMaxDocumentChars) return;
  const uint16_t added = d.length - length_before;
  const std::string left_out(reinterpret_cast<const char*>(d.bytes + start), added);
  delete_range(d, start, added);
  d.cursor = start;
  d.cursor_line = line_of(d, start);
  hold_close(e, true);
  forced_save_dialog(e, e.file_name);
  const std::string told = left_out == "\r\n"
      ? "Saved without the line break typed last, which took the text past the limit.\n"
      : "Saved without the text typed last, which took it past the limit: " + left_out + "\n";
  exit_program(e, kExitTooLarge, (kTooLargeMessage + told).c_str());
}

// A save question is answered by the person: a press of the close button meanwhile waits for the answer.
uint16_t ask_to_save(Editor& e) {
  hold_close(e, true);
  const uint16_t saved = save_file_dialog(e, e.file_name);
  hold_close(e, false);
  return saved;
}

// The way out, for Esc and for the window's close button: the save question when the text is modified; a save
// that failed keeps the editor, and the text, open.
void leave(Editor& e) {
  if (doc(e).modified) {
    if (ask_to_save(e) == kSaveFailed) {
      close_refused(e);
      redraw_lines(e, e.screen.top_line, rows(e));
      return;
    }
  }
  e.leaving = true;
}

void redraw_after_erase(Editor& e, Erase erase, uint16_t old_line) {
  if (erase == Erase::kJoined) redraw_lines(e, doc(e).cursor_line, kRedrawToBottom);
  if (erase == Erase::kInLine) redraw_lines(e, old_line, 1);
}

void on_esc(Editor& e, uint16_t& key) {
  if (has_selection(e)) {
    cancel_selection(e);
    key = 0;
  }
}

void on_ctrl_c(Editor& e, uint16_t& key) {
  if (has_selection(e)) cancel_selection(e);
  key = 0;
}

void on_backspace(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  redraw_after_erase(e, backspace(doc(e)), line);
}

void on_enter(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  const uint16_t start = doc(e).cursor, length = doc(e).length;
  line_break(doc(e));
  check_size(e, start, length);
  redraw_lines(e, line, kRedrawToBottom);
}

void on_backslash(Editor& e, uint16_t&) {
  const uint16_t start = doc(e).cursor, length = doc(e).length;
  markup_pair(doc(e));
  check_size(e, start, length);
  redraw_lines(e, doc(e).cursor_line, 1);
}

void on_f1(Editor& e, uint16_t&) {
  show_help_pages(e);
  redraw_lines(e, e.screen.top_line, rows(e));
}

void on_f2(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  move_to_next_same_char(doc(e));
  redraw_lines(e, line, kRedrawToBottom);
}

void swap_file_names(Editor& e) {
  std::swap_ranges(std::begin(e.file_name), std::end(e.file_name), std::begin(e.other_file_name));
}

void on_f3(Editor& e, uint16_t&) {
  if (ask_to_save(e) == kSaveFailed) {
    // The text could not be saved: stay with it rather than load another file over it.
    redraw_lines(e, e.screen.top_line, rows(e));
    return;
  }
  swap_file_names(e);
  clear_selection(e);
  if (!open_file_dialog(e, e.file_name, TooLarge::kRefuse)) {
    // The file is too large to edit: the text stays, under its own name again.
    swap_file_names(e);
    redraw_lines(e, e.screen.top_line, rows(e));
    return;
  }
  redraw_lines(e, 0, rows(e));
}

void on_f4(Editor& e, uint16_t&) { select_or_copy(e); }

void on_f6(Editor& e, uint16_t&) {
  const uint16_t result = search_and_replace(e);
  if (result != kNone) doc(e).cursor = result;
  doc(e).cursor_line = line_of(doc(e), doc(e).cursor);
  redraw_lines(e, doc(e).cursor_line, kRedrawToBottom);
}

void on_f7(Editor& e, uint16_t&) { print_command(e); }

void on_f8(Editor& e, uint16_t&) {
  ask_to_save(e);
  redraw_lines(e, e.screen.top_line, rows(e));
}

void on_home(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  const int step = move_home(doc(e));
  if (step == 1) redraw_lines(e, line, 1);
  if (step == 2) redraw_lines(e, 0, rows(e));
  if (step == 3) redraw_lines(e, doc(e).cursor_line, rows(e));
}

void on_end(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  redraw_lines(e, line, move_end(doc(e)) == 1 ? 1 : rows(e));
}

void on_up(Editor& e, uint16_t&) {
  if (move_up(doc(e)) != Move::kNone) redraw_lines(e, doc(e).cursor_line, 2);
}

void on_down(Editor& e, uint16_t&) {
  if (move_down(doc(e)) != Move::kNone) redraw_lines(e, doc(e).cursor_line - 1, 2);
}

void on_page_up(Editor& e, uint16_t&) {
  if (page_up(doc(e)) != Move::kNone) redraw_lines(e, doc(e).cursor_line, rows(e));
}

void on_page_down(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  if (page_down(doc(e)) != Move::kNone) redraw_lines(e, line, rows(e));
}

void on_left(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  switch (move_left(doc(e))) {
    case Move::kInLine: redraw_lines(e, line, 1); break;
    case Move::kOtherLine: redraw_lines(e, doc(e).cursor_line, 2); break;
    case Move::kNone: redraw_lines(e, 0, 2); break;
  }
}

void on_right(Editor& e, uint16_t&) {
  const uint16_t line = doc(e).cursor_line;
  switch (move_right(doc(e))) {
    case Move::kInLine: redraw_lines(e, line, 1); break;
    case Move::kOtherLine: redraw_lines(e, doc(e).cursor_line - 1, 2); break;
    case Move::kNone: break;
  }
}

// Ins pastes the clip buffer; with Shift, the desktop clipboard.
void on_ins(Editor& e, uint16_t&) {
  constexpr uint8_t kShiftBits = 0x03;
  if (pc::shift_state(machine(e)) & kShiftBits) {
    paste_from_desktop(e);
  } else {
    paste_clip(e);
  }
}

void on_del(Editor& e, uint16_t&) {
  if (has_selection(e)) {
    cut_selection(e);
    return;
  }
  const uint16_t line = doc(e).cursor_line;
  redraw_after_erase(e, delete_forward(doc(e)), line);
}

void on_other(Editor& e, uint16_t& key) {
  const uint8_t ch = static_cast<uint8_t>(key & 0xFF);
  if (ch == 0) return;
  const uint16_t start = doc(e).cursor, length = doc(e).length;
  type_char(doc(e), ch);
  check_size(e, start, length);
  redraw_lines(e, doc(e).cursor_line, 1);
}

using Command = void (*)(Editor&, uint16_t& key);
struct Binding {
  uint16_t key;
  Command command;
};

// key      command
constexpr Binding kBindings[] = {
    {27,     on_esc},
    {3,      on_ctrl_c},
    {8,      on_backspace},
    {13,     on_enter},
    {'\\',   on_backslash},
    {0x13B,  on_f1},
    {0x13C,  on_f2},
    {0x13D,  on_f3},
    {0x13E,  on_f4},
    {0x140,  on_f6},
    {0x141,  on_f7},
    {0x142,  on_f8},
    {0x147,  on_home},
    {0x148,  on_up},
    {0x149,  on_page_up},
    {0x14B,  on_left},
    {0x14D,  on_right},
    {0x14F,  on_end},
    {0x150,  on_down},
    {0x151,  on_page_down},
    {0x152,  on_ins},
    {0x153,  on_del},
};

Command command_for(uint16_t key) {
  for (const Binding& b : kBindings) {
    if (b.key == key) return b.command;
  }
  return on_other;
}

}  // namespace

void perform_key(Editor& e, uint16_t key) {
  command_for(key)(e, key);
  if (key == kEsc) leave(e);
}

uint16_t run_editor(Editor& e) {
  new_document(doc(e), rows(e));
  redraw_lines(e, 0, doc(e).last_entry);
  if (e.file_name[0] != 0) open_file_dialog(e, e.file_name, TooLarge::kEndProgram);
  e.leaving = false;
  hold_close(e, false);
  while (!e.leaving) {
    show_title(e);
    uint16_t key = render::read_key(machine(e), kWaitForever);
    if (key >= 0xFF00) key = kEsc;
    if (take_close_press(e)) {
      leave(e);  // the key that ended the wait was the host's Esc for the close button, or typed before it
      continue;
    }
    perform_key(e, key);
  }
  return doc(e).length;
}

}  // namespace editor
