// Start-up in the order the editor always took: usage text, default adapter, adapter set-up, options, glyph
// tables, screen frame, the editor on the named file, the pending page, exit.
#include "editor/startup.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/prompt/prompt.h"
#include "core/render/adapters.h"
#include "core/render/printer.h"
#include "editor/command_loop.h"
#include "editor/editor_state.h"
#include "editor/exit.h"
#include "editor/help_pages.h"
#include "editor/screen.h"
#include "editor/texts.h"
#include "pc/pc.h"

namespace editor {
namespace {

constexpr uint16_t kScreenLinesPerPage = 22;
constexpr uint16_t kPrinterLinesPerPage = 9999;

// "/help": the usage text on the screen, paged, or on the printer when the next word begins with P.
[[noreturn]] void write_usage(Editor& e, int argc, char** argv) {
  const bool to_printer = argc > 2 && (argv[2][0] == 'P' || argv[2][0] == 'p');
  write_text_paged(e, to_printer ? pc::kStdprn : pc::kStdout, kUsageText,
                   to_printer ? kPrinterLinesPerPage : kScreenLinesPerPage);
  exit_program(e, 0, "");
}

// The first word as the file name: a name longer than the buffer is cleaned as the dialogs clean names and used
// if it then fits; otherwise the program ends and says why, rather than cut it.
void take_file_name(Editor& e, const char* word) {
  const size_t length = std::strlen(word);
  if (length <= prompt::kFileNameChars) {
    std::memcpy(e.file_name, word, length + 1);
    return;
  }
  std::string cleaned(word);
  cleaned.resize(prompt::clean_file_name(cleaned.data(), static_cast<uint16_t>(length)));
  cleaned.resize(std::strlen(cleaned.c_str()));
  if (cleaned.size() <= prompt::kFileNameChars) {
    std::memcpy(e.file_name, cleaned.c_str(), cleaned.size() + 1);
    return;
  }
  static std::string message;
  message = "\nThe file name is longer than 79 characters, even as DOS would shorten it:\n" +
            std::string(word) + "\n";
  exit_program(e, 8, message.c_str());
}

}  // namespace

uint8_t parse_colour(const char* word) {
  const char* p = word;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = (value * 10 + static_cast<uint32_t>(*p - '0')) & 0xFFFF;
  if (negative) value = (0x10000 - value) & 0xFFFF;
  return static_cast<uint8_t>(value & 0x0F);
}

void read_options(Editor& e, int argc, char** argv) {
  int next = 3;
  e.display.old_style = false;
  if (argc > 3 && (argv[3][0] == 'O' || argv[3][0] == 'o')) {
    e.display.old_style = true;
    next = 4;
  }
  uint8_t* colours[] = {&e.settings.c1, &e.settings.c2, &e.settings.cw1, &e.settings.cw2, &e.settings.cw3};
  for (uint8_t* colour : colours) {
    if (next >= argc) break;
    *colour = parse_colour(argv[next++]);
  }
}

void kirnu_program(pc::Machine& m, int argc, char** argv) {
  auto owned = std::make_unique<Editor>();  // one editor for the run; its buffers are too large for the stack
  Editor& e = *owned;
  e.display.machine = &m;
  load_help_text(e);

  if (argc > 1 && argv[1][0] == '/' && argv[1][1] == 'h') write_usage(e, argc, argv);

  std::string keyword = argc > 2 ? argv[2] : render::default_adapter_keyword(m);
  if (argc > 1) take_file_name(e, argv[1]);
  prompt::upper_case(keyword.data());
  const uint16_t offset = render::find_keyword(render::kAdapterKeywords, render::kAdapterKeywordsLength,
                                               keyword.c_str());
  e.display.startup_video_state = render::set_bios_mode(e.display, 0xFF);
  e.settings.c1 = 14;
  e.display.adapter_class = 0;
  const render::AdapterSetUp set_up = render::set_up_adapter(e.display, offset);
  if (set_up.exit_code != 0) exit_program(e, set_up.exit_code, set_up.message);
  if (set_up.monochrome_colours) {
    e.settings.c1 = 7;
    e.settings.c2 = 15;
    e.settings.cw1 = e.settings.cw2 = e.settings.cw3 = 0;
  }
  read_options(e, argc, argv);
  render::build_glyph_tables(e.display.glyphs);
  draw_screen_frame(e);

  run_editor(e);
  render::feed_pending_page(m, e.printer);
  exit_program(e, 0, "");
}

}  // namespace editor
