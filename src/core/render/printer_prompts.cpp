// The printer choice prompt, the printing prompt and the after-printing prompt, in the editor's variant
// (transliterated, long waits, print mode, a page line counter) and the viewer's (Roman, shorter waits).
// Key-cap glyphs stand in the texts as single bytes: 3 Esc, 11 E, 12 H, 14 L.
#include "core/render/keyboard.h"
#include "core/render/printer.h"
#include "core/render/text_layout.h"
#include "core/render/text_line.h"

namespace render {
namespace {

constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint16_t kFoldedE = 0x65;
constexpr uint16_t kFoldedH = 0x68;
constexpr uint16_t kFoldedL = 0x6C;

// What differs between the two programs.
struct PrintingVariant {
  const char* choice_prompt;
  const char* after_prompt;
  bool transliterated;          // prompts drawn as Romanized Tamil, or in the Roman font as they stand
  uint16_t wait;                // read_key count of both prompts
  bool epson_sets_page_pending; // the viewer feeds out a page at exit whichever printer was used
  bool has_print_mode;          // the editor's line drawing follows print mode
  bool has_page_counter;        // the editor counts lines to the next automatic page feed
};
constexpr PrintingVariant kVariants[] = {
    // choice prompt                                                          after-printing prompt
    {"achchadikka \\et\x0B" "Epson \x0C" "HPLaser \\bt\x03" "raththu seyya",
     "\x0E" "oru vari munnERa \x0B" "thaaLai veLiyida \x03" "veLiyERa",
     //    transliterated  wait   epson sets page pending  print mode  page counter
     true, 32766, false, true, true},   // editor
    {"   \x0B" "-Epson, \x0C" "-HPLaser",
     "  \x0E" "-Line feed Now, \x0B" "-Eject Page now",
     false, 999, true, false, false},   // viewer
};
constexpr char kPrintingPrompt[] = "\x03" "acchadippadhai niRutthi veLiyERa";

const PrintingVariant& variant_of(const PrinterState& p) { return kVariants[static_cast<int>(p.program)]; }

// Low byte with 20h set, high byte reduced to its bit 0: E and e give 65h, an extended key or a time-out 1xxh.
uint16_t folded(uint16_t key) { return static_cast<uint16_t>(((key & 0xFF) | 0x20) | (key & 0x100)); }

void draw_prompt(Display& d, const char* text, bool transliterated, const StatusLine& s) {
  draw_text_line(d, reinterpret_cast<const uint8_t*>(text), 0, s.y_px, s.fg, s.bg, kNoCursor, transliterated);
}

}  // namespace

void choose_printer(Display& d, PrinterState& p, const StatusLine& status) {
  const PrintingVariant& v = variant_of(p);
  draw_prompt(d, v.choice_prompt, v.transliterated, status);
  const uint16_t key = folded(read_key(*d.machine, v.wait));
  p.epson_selected = key == kFoldedE;
  p.laserjet_selected = key == kFoldedH;
  const bool chosen = p.epson_selected || p.laserjet_selected;
  if (v.has_print_mode) p.print_mode = chosen;
  if (p.laserjet_selected || (p.epson_selected && v.epson_sets_page_pending)) p.page_pending = true;
}

void draw_printing_prompt(Display& d, const StatusLine& status) {
  draw_prompt(d, kPrintingPrompt, true, status);
}

void after_print_prompt(Display& d, PrinterState& p, const StatusLine& status) {
  const PrintingVariant& v = variant_of(p);
  draw_prompt(d, v.after_prompt, v.transliterated, status);
  for (;;) {
    const uint16_t key = folded(read_key(*d.machine, v.wait));
    p.job_given_up = false;  // a feed asked for here is tried afresh, even after the job was given up
    if (key == kFoldedE) {
      print_byte(*d.machine, p, kFormFeed);
      p.page_pending = false;
      if (v.has_page_counter) p.page_line_counter = kPageLines;
      break;
    }
    if (key != kFoldedL) break;
    print_byte(*d.machine, p, kCr);
    print_byte(*d.machine, p, kLf);
  }
  p.epson_selected = false;
  p.laserjet_selected = false;
  p.print_mode = false;
}

}  // namespace render
