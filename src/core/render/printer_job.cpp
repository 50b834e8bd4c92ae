// The editor's per-line step of a print job and the form feed at exit. The page line counter lives for the run:
// the first page gets 60 lines, every later one 61 (the line that triggers the feed is not counted).
#include "core/render/epson.h"
#include "core/render/keyboard.h"
#include "core/render/laserjet.h"
#include "core/render/printer.h"

namespace render {
namespace {

constexpr uint8_t kFormFeed = 12;
constexpr uint16_t kEscKey = 27;

}  // namespace

bool print_line(Display& d, PrinterState& p, uint16_t width) {
  if (p.job_given_up) return false;
  if (read_key(*d.machine, 0) == kEscKey) {
    read_key(*d.machine, 1);  // take the Esc out
    return false;
  }
  if (p.page_line_counter == 0) {
    print_byte(*d.machine, p, kFormFeed);
    p.page_line_counter = kPageLines;
  } else {
    --p.page_line_counter;
  }
  if (p.epson_selected) epson_print_line(*d.machine, p, d.strip, width);
  if (p.laserjet_selected) laserjet_print_line(*d.machine, p, d.strip, width);
  return true;
}

void feed_pending_page(pc::Machine& m, PrinterState& p) {
  if (!p.page_pending) return;
  p.job_given_up = false;
  print_byte(m, p, kFormFeed);
  p.page_pending = false;
}

}  // namespace render
