// The conventions every program and tool of the build keeps, run on the programs themselves: -h and --help
// print the usage on standard output with exit 0 (for kirnu and velormi the host options and then the program's
// own usage text), --version one line with the version and the licence, and an unknown option a message naming
// it and the usage hint on standard error with exit 2.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/run_program.h"

namespace {

std::vector<std::string> commands() {
  std::vector<std::string> paths;
  const std::string_view all = KV_COMMANDS;
  for (size_t start = 0; start < all.size();) {
    const size_t comma = std::min(all.find(',', start), all.size());
    paths.emplace_back(all.substr(start, comma - start));
    start = comma + 1;
  }
  return paths;
}

std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A line each program's own usage text has, shown after the host options.
struct OwnUsage {
  const char* name;
  const char* line;
};
constexpr OwnUsage kOwnUsage[] = {
    {"kirnu",   "KIRNU File_name EGA/VGA/... [O] [c1 c2 cw1 cw2 cw3]"},
    {"velormi", "Usage:  VELORMI File_name EGA/VGA/... [O] [c1 c2 cw1 cw2 cw3 noi]"},
};

TEST(EveryCommand, TheProgramsOfTheBuild_AreAllHere) {
  std::vector<std::string> names;
  for (const std::string& path : commands()) names.push_back(name_of(path));
  for (const char* expected : {"kirnu", "velormi", "tamilconv", "prnview"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(EveryCommand, HelpVersionAndUnknownOption_AnsweredAlike) {
  struct Case {
    std::vector<std::string> args;
    int code;
    bool on_stdout;  // the answer is on standard output (else standard error), the other stream empty
  };
  const Case cases[] = {
      {{"--help"},                   0, true},
      {{"-h"},                       0, true},
      {{"--version"},                0, true},
      {{"--no-such-option"},         2, false},
      {{"--no-such-option", "--help"}, 2, false},
  };
  for (const std::string& path : commands()) {
    const std::string name = name_of(path);
    const std::string help = host_test::run_program(path, {"--help"}).out;
    for (const Case& c : cases) {
      const host_test::Outcome r = host_test::run_program(path, c.args);
      const std::string where = name + " " + c.args[0];
      EXPECT_EQ(r.code, c.code) << where << "\n" << r.err;
      EXPECT_EQ(c.on_stdout ? r.err : r.out, "") << where;
      const std::string& answer = c.on_stdout ? r.out : r.err;
      if (c.args[0] == "--version") {
        EXPECT_EQ(answer.find(name + " " + KV_VERSION " (MIT License"), 0u) << answer;
        EXPECT_EQ(answer.find('\n'), answer.size() - 1) << "one line: " << answer;
      } else if (c.code == 0) {
        EXPECT_EQ(answer.find("usage: " + name + " "), 0u) << where << "\n" << answer;
        EXPECT_NE(answer.find("  -h, --help"), std::string::npos) << where;
        EXPECT_NE(answer.find("--version"), std::string::npos) << where;
        EXPECT_EQ(answer, help) << where << ": -h and --help say the same";
      } else {
        EXPECT_EQ(answer.find(name + ": "), 0u) << answer;
        EXPECT_NE(answer.find("\"--no-such-option\""), std::string::npos) << answer;
        EXPECT_NE(answer.find("usage: " + name + " "), std::string::npos) << answer;
        EXPECT_NE(answer.find("Try \"" + name + " --help\""), std::string::npos) << answer;
      }
    }
    for (const OwnUsage& own : kOwnUsage) {
      if (name != own.name) continue;
      const size_t host_part = help.find("--headless");
      const size_t own_part = help.find(own.line);
      EXPECT_NE(host_part, std::string::npos) << name;
      EXPECT_NE(own_part, std::string::npos) << name << "'s own usage follows the host options";
      EXPECT_LT(host_part, own_part) << name;
      EXPECT_EQ(help.find('\r'), std::string::npos) << name << ": shown with Linux line ends";
    }
  }
}

}  // namespace
