// Runs the built velormi headless in a fresh folder with a key script, and reads back what it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/run_program.h"
#include "host/test_folder.h"

namespace viewer_e2e {

inline const std::string& velormi_path() {
  static const std::string path = std::string(KV_BINARY_DIR) + "/src/viewer/velormi";
  return path;
}

// velormi --headless [--keys=KEYS] [host options] ARGS...
inline host_test::Outcome velormi(const std::string& keys, const std::vector<std::string>& args,
                                  const std::vector<std::string>& host_options = {}) {
  std::vector<std::string> all{"--headless"};
  if (!keys.empty()) all.push_back("--keys=" + keys);
  all.insert(all.end(), host_options.begin(), host_options.end());
  all.insert(all.end(), args.begin(), args.end());
  return host_test::run_program(velormi_path(), all);
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The counts line the exit routine writes after a pass.
inline std::string counts_line(uint64_t paragraphs, const std::string& search, uint64_t matches) {
  return "\r\n" + std::to_string(paragraphs) + " paragraphs searched for " + search + ".\r\n" +
         std::to_string(matches) + " matches found\r\n";
}

}  // namespace viewer_e2e
