// The desktop services of the multiplex interrupt (INT 2Fh): the window title (168Eh), the close button (168Fh)
// and the clipboard (17xxh), as a DOS box running in a desktop window offered them. The close button's state is
// the machine's; the title and the clipboard's text are handed to the host as they are.
#include <vector>

#include "pc/machine.h"

namespace pc {

void set_window_title(Machine& m, const char* title) { m.host->window_title(title); }

void enable_close(Machine& m, bool enable) {
  m.close.aware = true;
  m.close.enabled = enable;
}

uint16_t query_close(Machine& m) {
  if (!m.close.pressed) return kCloseNotSelected;
  return m.close.acknowledged ? kCloseAcknowledged : kCloseSelected;
}

void acknowledge_close(Machine& m) {
  if (m.close.pressed) m.close.acknowledged = true;
}

void cancel_close(Machine& m) {
  m.close.pressed = false;
  m.close.acknowledged = false;
}

bool press_close(Machine& m) {
  if (!m.close.aware) return false;
  m.close.pressed = true;
  return true;
}

bool close_awaits_acknowledgement(const Machine& m) {
  return m.close.enabled && m.close.pressed && !m.close.acknowledged;
}

bool clipboard_set_text(Machine& m, const uint8_t* text, uint32_t size) { return m.host->clipboard_put(text, size); }

uint32_t clipboard_get_text(Machine& m, uint8_t* buffer, uint32_t capacity, uint32_t* copied) {
  *copied = 0;
  std::vector<uint8_t> text;
  if (!m.host->clipboard_take(&text)) return 0;
  const uint32_t size = static_cast<uint32_t>(text.size());
  *copied = size < capacity ? size : capacity;
  for (uint32_t i = 0; i < *copied; ++i) buffer[i] = text[i];
  return size;
}

}  // namespace pc
