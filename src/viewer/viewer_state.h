// The one state of a velormi run: the machine and the display it draws on, the settings and layout, the
// printer state, the collection being searched, the search prompt's strings and mode, the paragraph's codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/render/display.h"
#include "core/render/printer.h"
#include "viewer/collection.h"
#include "viewer/dos_file_service.h"
#include "viewer/search_names.h"
#include "viewer/search_prompt.h"
#include "viewer/settings.h"

namespace pc {
struct Machine;
}

namespace viewer {

constexpr uint16_t kSearchCodeBytes = 3 * kSearchChars + 2;
// Composed glyph codes kept for one line of a paragraph: more than the 1,200 strip columns can show.
constexpr uint32_t kGlyphCapacity = 2048;

struct Viewer {
  explicit Viewer(pc::Machine& machine) : m(&machine), files(machine) {
    display.machine = &machine;
    printer.program = render::PrintingProgram::kViewer;
    collection_init(collection, files);
  }
  pc::Machine* m;                       // the PC everything goes through
  render::Display display;              // strip, glyph tables, adapter and screen size
  bool adapter_up = false;              // the adapter was set up: the exit restores the text screen
  render::PrinterState printer;         // printer choice and page pending
  Settings settings;                    // options of the command line
  Layout layout;                        // windows and status line
  DosFileService files;                 // the collection's files, through DOS
  Collection collection;                // file table, stream, counters, match table
  std::string file_argument;            // the command line's file or @list argument, upper-cased
  SearchPrompt prompt;                  // search string, location string, mode
  uint16_t last_key = 0;                // Enter or Esc: how the last prompt, display or pass ended
  std::vector<uint8_t> codes = std::vector<uint8_t>(kCodeBufferBytes);  // the paragraph's codes, zero-ended
  uint32_t code_count = 0;
  std::vector<uint8_t> glyph_line = std::vector<uint8_t>(kGlyphCapacity);  // one composed line
  uint8_t search_codes[kSearchCodeBytes] = {};  // the converted search string
  CodeSpan pattern;                     // what is compared: in search_codes, or the location string
};

inline render::StatusLine status_line(const Viewer& v) {
  return render::StatusLine{v.layout.status_y_px, v.settings.c1, v.settings.cw3};
}

}  // namespace viewer
