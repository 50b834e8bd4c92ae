// The open and save dialogs and the whole-file reads and writes behind them.
#include "editor/file_dialogs.h"

#include <cstring>
#include <string>

#include "core/prompt/prompt.h"
#include "core/render/draw.h"
#include "core/render/text_line.h"
#include "core/render/keyboard.h"
#include "editor/exit.h"
#include "editor/screen.h"
#include "pc/pc.h"

namespace editor {
namespace {

// Asks for a file name in a four-row panel above the status line, then moves a whole file between
// DOS and the document. Opening reads into the load buffer and converts and measures the text
// there, so the document is overwritten only once the text is known to fit. Saving converts the
// document back to the file's form and clears the modified flag only after write and close
// succeeded. Both dialogs edit the caller's name buffer in place, so it changes even when nothing
// is loaded or saved.
constexpr uint16_t kWaitForever = 32766;

// The four rows of a dialog: two in Romanized Tamil, two in English.
struct PanelText {
  const char* tamil[2];
  const char* english[2];
};

constexpr PanelText kOpenPanel = {
    {"thiruththa vEndiya Ettin peyar:", "\x0D-il mudikkavum. vENdaavittaal \x03thodavum"},
    {"Filename to edit:", "Press \x0Dto finish. Press \x03to quit"}};
constexpr PanelText kSavePanel = {
    {"padhivu seyya Ettin peyar:", "\x0D-il mudikkavum. vENdaavittaal \x03thodavum"},
    {"Filename to save:", "Press \x0Dto finish. Press \x03to quit"}};
// The English literal is split after \x0D because a hex escape takes in every hex digit that
// follows, and the f of "for" is one; the t of "to" in the other panels is not.
constexpr PanelText kOverwritePanel = {
    {"adhE peyaril irukkum Ettai azhikkalaamaa?", "sari yenRaal \x0D. illaavittaal matredhaavadhu"},
    {"Can I erase the file with same name?", "Press \x0D" "for OK. Anything else to cancel"}};

// What failed, told in the panel until the user presses a key.
constexpr PanelText kOpenFailedPanel = {
    {"Ettaith thiRakka mudiyavillai.", "ippOdhu irukkum ezhuththu maaRavillai."},
    {"Could not read the file.", "The text being edited is unchanged."}};
constexpr PanelText kCreateFailedPanel = {
    {"Ettai uruvaakka mudiyavillai; padhivu seyyavillai.", "vERu peyarai mudhalil irundhu thodarga."},
    {"Could not create the file; nothing was saved.", "Check the name or the folder and try again."}};
constexpr PanelText kTooLargePanel = {
    {"indha Edu 65472 ezhuththukkaLai vida neeLamaanadhu.", "ippOdhu irukkum ezhuththu maaRavillai."},
    {"Can not edit files larger than 65472 characters.", "The text being edited is unchanged."}};
// The forced save: the text passed the limit with the last key, which is left out of what is saved.
constexpr PanelText kForcedSavePanel = {
    {"Edu 65472 ezhuththukkaLaith thaandiyadhu.", "kadaisi visai vidappadum. ippOdhE padhivu seyyavum:"},
    {"The text passed 65472 characters.", "Save it now, without the last key:"}};
constexpr PanelText kWriteFailedPanel = {
    {"Ettil ezhudha mudiyavillai; padhivu seyyavillai.", "pazhaiya Edu maaRavillai."},
    {"Could not write the file; nothing was saved.", "The old file is unchanged. The disk may be full."}};

// Four rows of 24 pixels end where the status line begins: with status_y at 400 they start at 304,
// 328, 352 and 376. The status line must be at least 96 down, or the unsigned result wraps.
uint16_t panel_y(const Editor& e, int row) { return e.screen.status_y - 96 + 24 * row; }

void draw_panel(Editor& e, const PanelText& text) {
  draw_panel_row(e, panel_y(e, 0), text.tamil[0], true);
  draw_panel_row(e, panel_y(e, 1), text.tamil[1], true);
  draw_panel_row(e, panel_y(e, 2), text.english[0], false);
  draw_panel_row(e, panel_y(e, 3), text.english[1], false);
  render::draw_rule(e.display, panel_y(e, 0), e.settings.c1);
  render::draw_rule(e.display, panel_y(e, 2), e.settings.c1);
}

// The key only ends the wait and is dropped; the panel stays drawn, so callers clear it
// afterwards.
void tell_failure(Editor& e, const PanelText& text) {
  draw_panel(e, text);
  render::read_key(machine(e), kWaitForever);
}

void draw_name(Editor& e, const char* name, uint16_t cursor) {
  draw_panel_text(e, e.screen.status_y, name, cursor, false);
  render::draw_rule(e.display, e.screen.status_y, e.settings.c1);
}

// Lets the user edit a name; false when Esc gave it up (the name is then cleared).
bool ask_name(Editor& e, char* name) {
  // The cursor starts behind the name passed in, so an earlier name can be extended or erased.
  uint16_t cursor = static_cast<uint16_t>(std::strlen(name));
  for (;;) {
    draw_name(e, name, cursor);
    const uint16_t key = prompt::prompt_key(machine(e), name, prompt::kFileNameChars, &cursor);
    if (key == prompt::kKeyEsc) {
      name[0] = 0;
      return false;
    }
    // Cleaning comes before the Enter test so that an accepted name is cleaned too, and it returns
    // the cursor position that fits the cleaned name.
    cursor = prompt::clean_file_name(name, cursor);
    if (key == prompt::kKeyEnter) return true;
  }
}

}  // namespace

FileRead read_whole_file(Editor& e, const char* name, uint8_t* buffer) {
  FileRead result;
  uint16_t handle = 0;
  result.error = pc::dos_open(machine(e), name, 0, &handle);
  if (result.error != 0) return result;
  result.error = pc::dos_read(machine(e), handle, buffer, kFileReadBytes, &result.bytes);
  // The handle is closed after a failed read as well, and the read's error is what the caller
  // sees.
  pc::dos_close(machine(e), handle);
  return result;
}

FileWrite write_whole_file(Editor& e, const char* name, const uint8_t* buffer, uint32_t length) {
  FileWrite result;
  uint16_t handle = 0;
  result.error = pc::dos_create(machine(e), name, &handle);
  if (result.error != 0) return result;
  result.created = true;
  uint32_t done = 0;
  result.error = pc::dos_write(machine(e), handle, buffer, length, &done);
  // DOS reports a full disk as a successful but short write, so 600 bytes done out of 1000 must be
  // turned into an error here.
  if (result.error == 0 && done != length) result.error = pc::kDosAccessDenied;
  const uint16_t close_error = pc::dos_close(machine(e), handle);
  // The first error wins; a failed close counts only when the write itself went well.
  if (result.error == 0) result.error = close_error;
  return result;
}

void clear_prompt_panel(Editor& e) {
  for (int row = 0; row < 4; ++row) draw_panel_row(e, panel_y(e, row), "", false);
}

bool open_file_dialog(Editor& e, char* name, TooLarge too_large) {
  draw_panel(e, kOpenPanel);
  Document& d = *e.document;
  // Esc leaves the name empty, so giving up and entering nothing both skip loading and go on to
  // the rebuild below.
  if (ask_name(e, name) && name[0] != 0) {
    prompt::upper_case(name);
    if (prompt::file_exists(machine(e), name)) {
      const FileRead read = read_whole_file(e, name, e.load.get());
      FileForm form;
      const std::string text = read.error != 0 ? std::string() : text_of_file(e.load.get(), read.bytes, &form);
      const auto* text_bytes = reinterpret_cast<const uint8_t*>(text.data());
      // Measured on the converted text, not on the file: 65000 bytes with 1000 bare LF line ends
      // become 66000 characters and are refused.
      const uint32_t missing = missing_line_end(text_bytes, static_cast<uint32_t>(text.size()));
      if (read.error != 0) {
        tell_failure(e, kOpenFailedPanel);
      } else if (text.size() + missing > kMaxDocumentChars) {
        // The limit holds for the text as the editor holds it, with the line end that opening adds, or it could
        // be saved but never opened again.
        if (too_large == TooLarge::kEndProgram) {
          exit_program(e, kExitTooLarge, too_large_message(static_cast<uint32_t>(text.size())));
        }
        tell_failure(e, kTooLargePanel);
        clear_prompt_panel(e);
        // Returns before the rebuild, which would otherwise move the cursor of the untouched
        // document to offset 0.
        return false;
      } else {
        std::memcpy(d.bytes, text_bytes, text.size());
        // The length does not yet count the missing line end; rebuild_line_table appends it, so an
        // empty file goes from 0 to 2.
        d.length = static_cast<uint16_t>(text.size());
        // Remembered so that file_of_text can leave these bytes out again on saving; it returns a
        // file in the editor's own form unshortened, hence 0 there.
        form.added_line_end = is_own_form(form) ? 0 : static_cast<uint8_t>(missing);
        d.form = form;
      }
    }
  }
  // A name that does not exist, or a file that could not be read, leaves the current text, now under this name.
  clear_prompt_panel(e);
  // Also runs when nothing was loaded: the kept text already has its final line end, so nothing is
  // added, but the cursor goes to the start.
  rebuild_line_table(d);
  redraw_lines(e, 0, d.last_entry);
  return true;
}

namespace {

uint16_t save_dialog(Editor& e, char* name, const PanelText& panel) {
  for (;;) {
    draw_panel(e, panel);
    if (!ask_name(e, name)) {
      clear_prompt_panel(e);
      return kCancelled;
    }
    if (name[0] != 0 && prompt::file_exists(machine(e), name)) {
      draw_panel(e, kOverwritePanel);
      const uint16_t key = render::read_key(machine(e), kWaitForever) & 0x1FF;
      if (key == prompt::kKeyEsc) {
        clear_prompt_panel(e);
        return kCancelled;
      }
      // Any other key returns to the name prompt with the typed name still in place and nothing
      // written.
      if (key != prompt::kKeyEnter) continue;
    }
    break;
  }
  const Document& d = *e.document;
  // The file's size can differ from the document's length: 100 characters with 10 CR LF line ends
  // become 90 bytes in a Romanized LF file with no added line end.
  const std::string file = file_of_text(d.bytes, d.length, d.form);
  const FileWrite written =
      write_whole_file(e, name, reinterpret_cast<const uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
  if (written.error != 0) {
    tell_failure(e, written.created ? kWriteFailedPanel : kCreateFailedPanel);
    clear_prompt_panel(e);
    return kSaveFailed;
  }
  e.document->modified = false;
  clear_prompt_panel(e);
  return kSaved;
}

}  // namespace

uint16_t save_file_dialog(Editor& e, char* name) { return save_dialog(e, name, kSavePanel); }

void forced_save_dialog(Editor& e, char* name) {
  // A failed write asks again with the typed name still there; Esc asks again too, but with the
  // name cleared.
  while (save_dialog(e, name, kForcedSavePanel) != kSaved) {
  }
}

}  // namespace editor
