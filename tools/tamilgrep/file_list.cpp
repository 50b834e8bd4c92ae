// Expanding @LIST arguments (see file_list.h).
#include "file_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tamilgrep {
namespace {

// The lines of a list file, or false with errno set.
bool read_names(const std::string& list, std::vector<std::string>& names) {
  std::FILE* f = list == "-" ? stdin : std::fopen(list.c_str(), "rb");
  if (f == nullptr) return false;
  std::string line;
  bool failed = false;
  // A line without its LF or CR LF, the last one too, when it is not empty.
  const auto add_line = [&names](std::string& text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!text.empty()) names.push_back(text);
    text.clear();
  };
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    add_line(line);
  }
  add_line(line);
  failed = std::ferror(f) != 0;
  const int error = errno;
  if (f != stdin) std::fclose(f);
  errno = error;
  return !failed;
}

}  // namespace

FileList list_files(const std::vector<std::string>& inputs) {
  FileList list;
  if (inputs.empty()) list.names.push_back("-");
  for (const std::string& input : inputs) {
    if (input.size() < 2 || input[0] != '@') {
      list.names.push_back(input);
      continue;
    }
    const std::string name = input.substr(1);
    errno = 0;
    if (!read_names(name, list.names)) {
      list.errors.push_back((name == "-" ? "(standard input)" : name) + ": " + std::strerror(errno));
    }
  }
  return list;
}

}  // namespace tamilgrep
