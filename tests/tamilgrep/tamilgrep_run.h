// Runs the built tamilgrep (and velormi) in a fresh folder of the test's own, removed afterwards.
#pragma once

#include <string>
#include <vector>

#include "host/run_program.h"
#include "host/test_folder.h"

namespace tamilgrep_test {

using host_test::Outcome;
using host_test::read_file;
using host_test::write_file;

inline Outcome tamilgrep(const std::vector<std::string>& args, const std::string& input = "") {
  return host_test::run_program(TAMILGREP_PATH, args, input);
}

}  // namespace tamilgrep_test
