// The help pages: each line of the help text is drawn transliterated, one screen row after another; a full page
// waits for a key. Between lines a waiting Esc ends the pages.
#include "editor/help_pages.h"

#include <algorithm>
#include <cstring>

#include "core/render/keyboard.h"
#include "editor/screen.h"
#include "editor/texts.h"

namespace editor {
namespace {

constexpr uint16_t kWaitForever = 32766;
constexpr uint16_t kEsc = 27;

}  // namespace

void load_help_text(Editor& e) {
  size_t out = 0;
  for (const char* p = kTamilHelpText; *p != 0 && out < kHelpTextChars; ++p) {
    if (*p == '\n') {
      if (out + 2 > kHelpTextChars) break;
      e.help_text[out++] = '\r';
    }
    e.help_text[out++] = *p;
  }
  e.help_text[out] = 0;
}

void show_help_pages(Editor& e) {
  const uint16_t page_end = e.display.screen_height_px - kRowHeightPx;
  char line[kLineChars + 1];
  uint16_t y = 0;
  const char* p = e.help_text;
  bool stopped = false;
  while (*p != 0 && !stopped) {
    const char* cr = std::strchr(p, '\r');
    const size_t length = cr != nullptr ? static_cast<size_t>(cr - p) : std::strlen(p);
    const size_t copied = std::min<size_t>(length, kLineChars);
    std::memcpy(line, p, copied);
    line[copied] = 0;
    draw_panel_row(e, y, line, true);
    if (render::read_key(machine(e), 0) == kEsc) {
      render::read_key(machine(e), 1);
      break;
    }
    p += length;
    if (*p == '\r') p += 2;
    y += kRowHeightPx;
    if (y >= page_end) {
      stopped = render::read_key(machine(e), kWaitForever) == kEsc;
      if (!stopped) y = 0;
    }
  }
  if (y != 0) {
    for (uint16_t row = y; row < page_end; row += kRowHeightPx) draw_panel_row(e, row, "", true);
    render::read_key(machine(e), kWaitForever);
  }
  for (int k = 2; k >= 0; --k) draw_panel_row(e, e.screen.status_y - kRowHeightPx * k, "", true);
}

}  // namespace editor
