// The desktop's forms of the programs' texts (see desktop_text.h).
#include "host/desktop_text.h"

namespace host {

std::string window_title_text(const std::string& program_name, const char* program_title) {
  std::string title = program_name;
  if (program_title == nullptr || program_title[0] == 0) return title;
  title += " \u2014 ";
  for (const char* c = program_title; *c != 0; ++c) title += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
  return title;
}

}  // namespace host
