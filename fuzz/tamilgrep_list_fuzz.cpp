// tamilgrep's list files (@LIST) on any bytes: the names are the list's lines in order, each without its line end
// (LF, or CR LF), empty lines skipped, and the list itself is read without an error.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_list.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/tamilgrep_list_fuzz." + std::to_string(getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  const tamilgrep::FileList list = tamilgrep::list_files({"@" + path});
  std::remove(path.c_str());
  FUZZ_CHECK(list.errors.empty());

  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back() += static_cast<char>(data[i]);
  }
  std::vector<std::string> expected;
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) expected.push_back(line);
  }
  FUZZ_CHECK(list.names == expected);
  return 0;
}
