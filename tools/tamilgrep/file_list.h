// The files a tamilgrep command searches, in order, from its FILE and @LIST arguments.
#pragma once

#include <string>
#include <vector>

namespace tamilgrep {

struct FileList {
  std::vector<std::string> names;   // files in search order; "-" is standard input
  std::vector<std::string> errors;  // "LIST: reason" for each list file that could not be read
};

// FILE as it is; @LIST is replaced by the names in the file LIST, one a line (LF or CR LF; empty lines are
// skipped; "@-" reads the list from standard input). No argument at all is standard input.
FileList list_files(const std::vector<std::string>& inputs);

}  // namespace tamilgrep
