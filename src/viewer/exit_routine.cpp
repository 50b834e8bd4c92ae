// The exit routine (see exit_routine.h).
#include "viewer/exit_routine.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "core/render/adapters.h"
#include "core/prompt/paged_text.h"
#include "pc/pc.h"
#include "viewer/place.h"
#include "viewer/texts.h"

namespace viewer {
namespace {

constexpr uint16_t kPageLines = 22;  // the counter's start: the text stops before the 23rd line end
constexpr uint16_t kPageWait = 999;

void write_bytes(Viewer& v, uint16_t handle, const std::string& bytes) {
  if (bytes.empty()) return;
  uint32_t done = 0;
  pc::dos_write(*v.m, handle, bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
}

}  // namespace

void write_text(Viewer& v, uint16_t handle, const char* text, bool paged) {
  prompt::write_paged(*v.m, handle, text, paged ? kPageLines : 0, kPageWait);
}

void viewer_exit(Viewer& v, uint8_t code, const char* text) {
  if (v.adapter_up) render::restore_text_screen(v.display);
  if (code != 0) write_bytes(v, pc::kStdout, std::string("Value returned:\r\n") + static_cast<char>('0' + code));
  bool on_printer = false;
  if (code == kExitUsage) {
    on_printer = (text[0] == 'p' || text[0] == 'P') && text[1] == 0;
    if (on_printer) {
      write_text(v, pc::kStdprn, kUsageText, false);
    } else {
      write_text(v, pc::kStdout, kUsageText, true);
    }
  } else {
    write_text(v, pc::kStdout, text, true);
  }
  if (v.collection.paragraph_counter != 0) {
    // The string that was searched: in mode 0 the location string, in the others the search string.
    char counts[220];
    std::snprintf(counts, sizeof counts, "\n%" PRIu64 " paragraphs searched for %s.\n%" PRIu64 " matches found\n",
                  v.collection.paragraph_counter, edited_string(v.prompt), v.collection.match_counter);
    write_text(v, pc::kStdout, counts, false);
    // Where the paragraph last shown is, as tamilgrep names it.
    const std::string place = shown_place(v.collection);
    if (!place.empty()) write_text(v, pc::kStdout, ("last shown: " + place + "\n").c_str(), false);
  }
  write_text(v, on_printer ? pc::kStdprn : pc::kStdout, kNoticeLine, false);
  pc::dos_exit(*v.m, code);
}

}  // namespace viewer
