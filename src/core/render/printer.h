// The printer on LPT1 as both programs use it: the printer state each program owns, the choice of printer, the
// byte output with its fault handling, the editor's per-line step with the automatic page feed, the prompt after a
// job (line feeds, eject) and the form feed at exit. The Epson and LaserJet drivers (epson.h, laserjet.h) turn
// one drawn line strip into printer commands; this file decides when they run.
#pragma once

#include <cstdint>

#include "core/render/display.h"

namespace pc {
struct Machine;
}

namespace render {

// Whose prompts, waits and page rules apply: the editor's or the viewer's.
enum class PrintingProgram : uint8_t { kEditor, kViewer };

constexpr uint16_t kPageLines = 60;  // the page line counter's start value and its value after every page feed

struct PrinterState {
  PrintingProgram program = PrintingProgram::kEditor;  // which program's variant of the prompts runs
  bool epson_selected = false;       // the job in progress prints on the Epson driver
  bool laserjet_selected = false;    // the job in progress prints on the LaserJet driver
  bool print_mode = false;           // editor: a job was chosen; line drawing goes to the printer, not the screen
  bool page_pending = false;         // a page was started and not ejected; a form feed is sent at exit
  uint16_t page_line_counter = kPageLines;  // editor: lines left before the next automatic form feed
  bool epson_start = true;           // the Epson reset sequence is still due before the run's first Epson line
  bool job_given_up = false;         // Esc at a printer fault gave up the job in progress: no more of its bytes
};

// Where the prompts are drawn: the status line's top row and its colours (c1 on cw3).
struct StatusLine {
  uint16_t y_px = 0;
  uint8_t fg = 0;
  uint8_t bg = 0;
};

constexpr uint8_t kPrintDone = 0;        // print_byte: the printer took the byte
constexpr uint8_t kPrintAbandoned = 27;  // print_byte: the user gave the byte up with Esc

// Sends one byte of the job in progress to LPT1. On a fault (time-out, I/O error or out of paper) it waits for a
// key: any other key or the end of the wait sends it again; Esc gives up the whole job (job given up is set) and
// returns 27, as does every later byte of that job without reaching the printer. 0 when the printer took it.
// A printer that is off costs one key to leave, not one key for each of the job's thousands of bytes.
uint8_t print_byte(pc::Machine& m, PrinterState& p, uint8_t byte);

// Shows the printer choice prompt and reads one key: E selects the Epson, H the LaserJet, anything else
// neither. The editor sets print mode for both and page pending for the LaserJet; the viewer sets page pending
// for both.
void choose_printer(Display& d, PrinterState& p, const StatusLine& status);

// The editor's prompt shown while a job runs ("Esc stops printing").
void draw_printing_prompt(Display& d, const StatusLine& status);

// The editor's step for one line already drawn into d.strip, `width` columns wide: a job given up at a printer
// fault ends (false); an Esc waiting ends it too (false, the Esc taken out); else the automatic form feed when the page is full, then the selected driver.
bool print_line(Display& d, PrinterState& p, uint16_t width);

// The prompt that ends every job, also one given up at a fault: L sends CR LF and asks again, E ejects the page
// (clearing page pending), any other key ends it. Each of its feeds is a small job of its own that Esc at a fault
// gives up. Clears the printer selection, print mode and job given up.
void after_print_prompt(Display& d, PrinterState& p, const StatusLine& status);

// The form feed at exit: sent when a page is pending, which it then clears; a job of its own.
void feed_pending_page(pc::Machine& m, PrinterState& p);

}  // namespace render
