// The paged text writer shared by both programs' usage texts and exit routines.
#include "core/prompt/paged_text.h"

#include <string>

#include "core/render/keyboard.h"
#include "pc/pc.h"

namespace prompt {
namespace {

void write_bytes(pc::Machine& m, uint16_t handle, const std::string& bytes) {
  if (bytes.empty()) return;
  uint32_t done = 0;
  pc::dos_write(m, handle, bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
}

}  // namespace

void write_paged(pc::Machine& m, uint16_t handle, const char* text, uint16_t lines_per_page, uint16_t wait_count) {
  std::string pending;
  uint16_t counter = lines_per_page;
  for (const char* p = text; *p != 0; ++p) {
    // A CR LF pair counts once, at its CR; testing p == text first keeps p[-1] from reading before
    // the string.
    const bool lone_lf = *p == '\n' && (p == text || p[-1] != '\r');
    if (*p == '\r' || lone_lf) {
      if (lines_per_page > 0) {
        // With lines_per_page 2, line ends 1 and 2 bring the counter to 0; the 3rd waits and
        // resets it to 2 without being counted, so the 6th waits next.
        if (counter == 0) {
          // The page must be written before the wait, or the reader would not see it.
          write_bytes(m, handle, pending);
          pending.clear();
          render::read_key(m, wait_count);
          counter = lines_per_page;
        } else {
          --counter;
        }
      }
      if (lone_lf) pending += '\r';
    }
    pending += *p;
  }
  write_bytes(m, handle, pending);
}

}  // namespace prompt
