// The search prompt's screen: both windows, their labels, the edited string in Tamil script and as typed, and
// the mode's labels; redrawn after every key.
#include <cstdint>

#include "core/render/draw.h"
#include "core/render/keyboard.h"
#include "core/render/text_line.h"
#include "viewer/keys.h"
#include "viewer/progress.h"
#include "viewer/screens.h"

namespace viewer {
namespace {

// Draws the two-window search prompt and loops on the keyboard until Enter or Esc. The frame and
// its fixed labels are painted once, and that step also returns where the two location labels end.
// Each pass of the loop then redraws only the search string and the mode, taking those x positions
// as the place for the mode's name. A key goes through folding and then the prompt's own editing,
// which changes the shared prompt state that the next pass draws. How the prompt ended is left in
// last_key for the caller.
constexpr uint16_t kPromptWait = 999;
constexpr uint8_t kNoCursor = 255;
constexpr uint8_t kClear = 255;  // a background that paints nothing

// Rows of this kind are picked by the numeric value of the prompt's mode with no range check, so
// their order must match the enumerators, which must stay within 0 to 3.
struct ModeLabels {
  const char* tamil;
  const char* english;
};
// mode             Tamil          English
constexpr ModeLabels kModeLabels[4] = {
    {"eN",          "Number"},
    {"mudhalil",    "Begining"},
    {"muzhudhum",   "Anywhere"},
    {"mudivil",     "At end"},
};

// Status line legend: key caps for letters and digits, the arrows, Home End Esc Backspace Del, Enter.
constexpr char kPromptLegend[] = "  \x04\x05 \x18\x19\x1A\x1B \x01\x02\x03\x08\x11 \x0D";

struct LabelEnds {
  uint16_t tamil_x;
  uint16_t english_x;
};

LabelEnds draw_frame(Viewer& v) {
  render::Display& d = v.display;
  const Layout& l = v.layout;
  const Settings& s = v.settings;
  // The full-screen blit comes first because the windows, box edges and texts are laid over it.
  render::blit_strip(d, nullptr, l.width_px, d.screen_height_px, 0, 0, s.c1, 0, 0);
  render::blit_strip(d, nullptr, l.width_px, l.upper_height_px, 0, 0, s.c1, s.cw1, 0);
  render::blit_strip(d, nullptr, l.width_px, l.lower_height_px, 0, l.lower_y_px, s.c1, s.cw2, 0);
  render::draw_box_edges(d, l.width_px, l.upper_height_px, 0, 0, s.c1);
  render::draw_box_edges(d, l.width_px, l.lower_height_px, 0, l.lower_y_px, s.c1);
  render::draw_text_line(d, kPromptLegend, 0, l.status_y_px, s.c1, s.cw3, kNoCursor, false);
  render::draw_text_line(d, "thEdavEndiya sol/soRRodar:", 0, 10, s.c1, s.cw1, kNoCursor, true);
  LabelEnds ends;
  // The return value is the x at which the label ends; draw_fields starts the mode's name there,
  // so a changed label moves the name with it.
  ends.tamil_x = render::draw_text_line(d, "idam: ", 0, 60, s.c1, kClear, kNoCursor, true);
  render::draw_text_line(d, "String to search:", 0, l.lower_y_px + 10, s.c1, s.cw2, kNoCursor, false);
  ends.english_x = render::draw_text_line(d, "Location: ", 0, l.lower_y_px + 60, s.c1, kClear, kNoCursor, false);
  return ends;
}

void draw_fields(Viewer& v, const LabelEnds& ends) {
  render::Display& d = v.display;
  const Layout& l = v.layout;
  const Settings& s = v.settings;
  SearchPrompt& p = v.prompt;
  const char* text = edited_string(p);
  // kNoCursor is 255, so the highest position that can be shown is 254. Without the test a
  // position of 300 would wrap to 44 in the cast and mark the wrong character.
  const uint8_t cursor = p.mode_focus || p.cursor > 254 ? kNoCursor : static_cast<uint8_t>(p.cursor);
  render::draw_text_line(d, text, 0, 34, s.c1, s.cw1, kNoCursor, true);
  render::draw_text_line(d, text, 0, l.lower_y_px + 34, s.c1, s.cw2, cursor, false);
  const ModeLabels& labels = kModeLabels[static_cast<int>(p.mode)];
  render::draw_text_line(d, labels.tamil, ends.tamil_x, 60, s.c1, s.cw1, kNoCursor, true);
  // With the focus on the mode, the cursor sits on the first character of its name, and the string
  // above shows none, so just one cursor is passed per pass.
  render::draw_text_line(d, labels.english, ends.english_x, l.lower_y_px + 60, s.c1, s.cw2,
                         p.mode_focus ? 0 : kNoCursor, false);
}

}  // namespace

void run_search_prompt(Viewer& v) {
  const LabelEnds ends = draw_frame(v);
  for (;;) {
    // Drawing before reading shows the current state before the first key is awaited, and the
    // effect of each key before the next.
    draw_fields(v, ends);
    const uint16_t key = fold_key(render::read_key(*v.m, kPromptWait));
    const PromptStep step = apply_search_key(v.prompt, key);
    if (step == PromptStep::kEnter) {
      v.last_key = kKeyEnter;
      return;
    }
    if (step == PromptStep::kEsc) {
      v.last_key = kKeyEsc;
      return;
    }
  }
}

void draw_progress(Viewer& v) {
  char text[kProgressTextBytes];
  // The buffer starts uninitialised, so format_progress must end the text with a zero within
  // kProgressTextBytes.
  format_progress(text, v.collection.paragraph_counter, v.collection.match_counter);
  render::draw_text_line(v.display, text, 0, v.layout.status_y_px, v.settings.c1, v.settings.cw3, kNoCursor, true);
}

}  // namespace viewer
