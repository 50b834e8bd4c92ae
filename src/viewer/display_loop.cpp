// The display loop of a match: the paragraph shown, the key legend with the arrows that apply, and the keys
// that scroll, switch script, print, copy to the desktop clipboard, browse to neighbouring paragraphs and earlier
// matches, go on or stop.
#include "core/render/keyboard.h"
#include "core/render/printer.h"
#include "core/render/text_line.h"
#include "viewer/collection.h"
#include "viewer/convert.h"
#include "viewer/desktop_copy.h"
#include "viewer/keys.h"
#include "viewer/place.h"
#include "viewer/screens.h"

namespace viewer {
namespace {

constexpr uint16_t kDisplayWait = 999;
constexpr uint8_t kNoCursor = 255;
constexpr uint16_t kShiftStepPx = 20;
constexpr uint16_t kArrowStepPx = 27;

struct View {
  uint16_t shift = 0;      // first strip column at the left edge
  uint16_t line_skip = 0;  // leading lines not shown
  bool tamil = true;       // Tamil script, else Roman letters
  uint8_t flags = 0;       // of the last render
};

void draw_legend(Viewer& v, const View& view) {
  render::Display& d = v.display;
  const uint16_t y = v.layout.status_y_px;
  const uint8_t fg = v.settings.c1;
  const uint8_t bg = v.settings.cw3;
  auto roman = [&](const char* text, uint16_t x) { return render::draw_text_line(d, text, x, y, fg, bg, kNoCursor, false); };
  auto tamil = [&](const char* text, uint16_t x) { return render::draw_text_line(d, text, x, y, fg, bg, kNoCursor, true); };
  uint16_t x = roman("\x15", 0);
  x = tamil("mundhinadhu ", x);
  if (view.tamil) {
    x = roman("\x07", x);
    x = roman("-Roman ", x);
  } else {
    x = roman("\x06", x);
    x = tamil("-thamiz ", x);
  }
  x = roman("\x0A-(lpt1) \x13\x14\x03\x0D", x);
  struct Arrow {
    const char* cap;
    bool shown;
  };
  const Arrow arrows[] = {
      {"\x18", view.line_skip != 0},
      {"\x19", (view.flags & kRenderFilled) != 0},
      {"\x1A", (view.flags & kRenderCut) != 0},
      {"\x1B", view.shift != 0},
  };
  for (int k = 0; k < 4; ++k) {
    if (arrows[k].shown) roman(arrows[k].cap, static_cast<uint16_t>(x + k * kArrowStepPx));
  }
}

bool show_match(Viewer& v, uint64_t i) {
  if (!go_to_match(v.collection, i)) return false;
  convert_paragraph(v);
  return true;
}

// The loop itself: the paragraph shown and the keys acted on until Enter or Esc.
uint16_t show_until_done(Viewer& v) {
  Collection& c = v.collection;
  const Place remembered = current_place(c);
  View view;
  for (;;) {
    view.flags = render_paragraph(v, view.shift, view.line_skip, view.tamil);
    draw_legend(v, view);
    note_shown(v);
    const uint16_t key = fold_key(render::read_key(*v.m, kDisplayWait));
    switch (key) {
      case 'P': case 'p':
        render::choose_printer(v.display, v.printer, status_line(v));
        break;
      case 'C': case 'c': copy_paragraph_to_desktop(v); break;
      case 'M': case 'm':
        if (c.match_counter != 0) --c.match_counter;
        if (!show_match(v, c.match_counter)) return kKeyEsc;
        break;
      case 'R': case 'r': view.tamil = false; break;
      case 'T': case 't': view.tamil = true; break;
      case kKeyRight: if (view.flags & kRenderCut) view.shift += kShiftStepPx; break;
      case kKeyLeft: if (view.shift != 0) view.shift -= kShiftStepPx; break;
      case kKeyDown: if (view.flags & kRenderFilled) ++view.line_skip; break;
      case kKeyUp: if (view.line_skip != 0) --view.line_skip; break;
      case kKeyPgUp: if (step_back(c)) convert_paragraph(v); break;
      case kKeyPgDn: if (step_forward(c)) convert_paragraph(v); break;
      case kKeyEsc: return kKeyEsc;
      case kKeyEnter:
        if (c.match_counter < remembered.match_counter) {
          // An earlier match is on show: the next one.
          if (!show_match(v, ++c.match_counter)) return kKeyEsc;
        } else if (c.paragraph_counter < remembered.paragraph_counter) {
          // Stepped back: the newest match again.
          if (!show_match(v, c.match_counter)) return kKeyEsc;
        } else if (c.paragraph_counter == remembered.paragraph_counter) {
          return kKeyEnter;
        } else {
          // Stepped forward past the match: back to right after it.
          if (!return_to(c, remembered)) return kKeyEsc;
          return kKeyEnter;
        }
        break;
      default: break;
    }
  }
}

}  // namespace

uint16_t display_loop(Viewer& v) {
  const uint16_t key = show_until_done(v);
  clear_shown_title(v);
  return key;
}

}  // namespace viewer
