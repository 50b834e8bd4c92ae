// File names as DOS holds them: 8.3 parts, upper case, a limited set of characters, backslashes between folders.
#include <cstring>

#include "core/prompt/prompt.h"

namespace prompt {

void upper_case(char* text) {
  for (; *text != 0; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

char is_name_char(char ch) {
  const bool allowed = ch == '.' || ch == '\\' || ch == '@' || (ch >= '0' && ch <= '9') ||
                       (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  return allowed ? ch : 0;
}

uint16_t clean_file_name(char* name, uint16_t cursor) {
  upper_case(name);
  size_t in = 0;
  size_t out = 0;
  uint16_t new_cursor = 0;
  if (name[0] != 0 && name[1] == ':') {
    in = out = 2;
    new_cursor = cursor < 2 ? cursor : 2;
  }
  int quota = 8;  // characters a part may still take: 8 for a name, the period and 3, the backslash and 8
  for (; name[in] != 0; ++in) {
    char ch = name[in] == '/' ? '\\' : name[in];
    if (ch == '.') quota = 4;
    if (ch == '\\') quota = 9;
    if (quota > 0 && is_name_char(ch) != 0) {
      name[out++] = ch;
      --quota;
      if (in < cursor) ++new_cursor;
    }
  }
  name[out] = 0;
  return new_cursor;
}

}  // namespace prompt
