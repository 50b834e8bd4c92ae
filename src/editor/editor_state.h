// The one state structure of kirnu: the settings of the command line, the drawing context, the document, the
// screen composition, the selection and clip buffer, the file names and the search texts. Start-up builds one
// and passes it to everything; tests build their own.
#pragma once

#include <cstdint>
#include <memory>

#include "core/prompt/prompt.h"
#include "core/render/display.h"
#include "core/render/printer.h"
#include "editor/document.h"

namespace editor {

constexpr uint16_t kLineChars = 400;        // characters of a line that are drawn and measured
constexpr uint16_t kCodeBufferBytes = 3 * kLineChars + 8;  // the scanner writes at most three codes per character
constexpr uint16_t kGlyphBufferBytes = 4096;               // glyph codes and passage markers of one line
constexpr uint16_t kHelpTextChars = 5000;

struct Settings {
  uint8_t c1 = 14;                  // ink of all text, rules and cursors
  uint8_t c2 = 2;                   // second character colour: stored, not drawn with
  uint8_t cw1 = 1;                  // background of the upper (Tamil) window
  uint8_t cw2 = 0;                  // background of the lower (Roman) window
  uint8_t cw3 = 1;                  // background of the status line, prompts, menus and help pages
};

struct Screen {
  uint16_t top_line = 0;            // T: the line in the first row of both windows
  uint16_t lower_offset_px = 0;     // strip column shown at the lower window's left edge
  uint16_t upper_offset_px = 0;     // the same for the upper window
  uint16_t cursor_line = 0;         // CL of the last redraw
  uint16_t cursor_column = 0;       // K of the last redraw
  uint16_t cursor_x = kNone;        // x of the cursor bar in the upper window's line at the last redraw
  uint16_t status_y = 0;            // S: y of the status line
  uint8_t codes[kCodeBufferBytes];  // phonetic codes of the line being drawn
  uint8_t glyphs[kGlyphBufferBytes];// its glyph codes
};

struct Selection {
  uint16_t anchor_offset = kNone;   // where the selection began; kNone without one
  uint16_t anchor_line = kNone;     // the cursor line of the redraw when it began
  uint16_t anchor_x = kNone;        // the cursor x of that redraw in the upper window
};

struct SearchTexts {
  char search[prompt::kSearchTextChars + 1] = {};       // kept from one F6 to the next
  uint16_t search_cursor = 0;
  char replacement[prompt::kSearchTextChars + 1] = {};  // kept from one replacement to the next
  uint16_t replacement_cursor = 0;
};

struct Editor {
  render::Display display;                 // machine, adapter, screen size, strip, glyph tables
  Settings settings;
  std::unique_ptr<Document> document = std::make_unique<Document>();
  Screen screen;
  Selection selection;
  std::unique_ptr<uint8_t[]> clip = std::make_unique<uint8_t[]>(kMaxDocumentChars);
  uint16_t clip_length = 0;                // characters held by the clip buffer
  char file_name[prompt::kFileNameChars + 1] = {};       // the current file
  char other_file_name[prompt::kFileNameChars + 1] = {}; // the alternate file of F3
  SearchTexts search;
  render::PrinterState printer;            // printer choice, print mode, page pending, page line counter
  char help_text[kHelpTextChars + 1] = {}; // the Tamil help text with CR LF line ends
  bool leaving = false;                    // the command loop ends after this key
  char window_title[prompt::kFileNameChars + 3] = {};  // the title last set: the file name and " *" when modified
  std::unique_ptr<uint8_t[]> load = std::make_unique<uint8_t[]>(kFileReadBytes);  // a file being read
};

inline pc::Machine& machine(Editor& e) { return *e.display.machine; }
inline uint16_t rows(const Editor& e) { return e.document->rows; }

}  // namespace editor
