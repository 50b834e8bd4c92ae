// The shared option parser and the host's split of the command line, on any words (the input cut at line ends).
// The parser: one outcome, a message exactly when the words are refused, operands that are words of the command
// line in their order, the caller's words left as they were (getopt_long may permute them), and the same result
// when the same words are parsed again (its global state reset). The host: when the program is to run, the
// program's own command line is exactly the words from the first one that is not a host option (or from after a
// lone "--"), untouched.
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fuzz_input.h"
#include "host/options.h"

namespace {

constexpr size_t kMostWords = 12;

// option   letter  value                     (one of each kind, and a name that abbreviates another)
constexpr cli::OptionSpec kSpecs[] = {
    {"alpha",   'a', cli::Value::kNone,        nullptr, "no value"},
    {"beta",    'b', cli::Value::kRequired,    "B",     "a value"},
    {"betamax", 0,   cli::Value::kNone,        nullptr, "shares a start with beta"},
    {"gamma",   0,   cli::Value::kAfterEquals, "G",     "a value after ="},
    {"delta",   'd', cli::Value::kOptional,    "D",     "a value or none"},
};

struct Taken {
  std::vector<std::string> options;  // row and value of each option applied, in order
};

std::string apply(void* context, size_t row, const char* value) {
  auto* taken = static_cast<Taken*>(context);
  taken->options.push_back(std::to_string(row) + "=" + (value ? value : "(none)"));
  return value && std::string(value) == "bad" ? "not a good value" : "";
}

struct Run {
  cli::Parsed parsed;
  Taken taken;
};

Run parse(std::vector<std::string>& words) {
  std::vector<char*> argv{const_cast<char*>("tool")};
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const cli::Command command{"tool", "[OPTION]... [FILE]...", "", "", "option"};
  Run run;
  run.parsed = cli::parse_specs(static_cast<int>(argv.size() - 1), argv.data(), command, kSpecs, apply, &run.taken);
  return run;
}

bool is_subsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  size_t at = 0;
  for (const std::string& w : whole)
    if (at < part.size() && part[at] == w) ++at;
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size && words.size() <= kMostWords; ++i) {
    if (data[i] == '\n') words.emplace_back();
    else if (data[i] != 0) words.back() += static_cast<char>(data[i]);
  }
  if (words.size() > kMostWords) words.pop_back();

  // The shared parser.
  std::vector<std::string> given = words;
  const Run first = parse(given);
  FUZZ_CHECK(given == words);
  FUZZ_CHECK(first.parsed.error.empty() == (first.parsed.outcome != cli::Outcome::kBadUsage));
  if (first.parsed.outcome == cli::Outcome::kRun) FUZZ_CHECK(is_subsequence(first.parsed.operands, words));
  const Run again = parse(given);
  FUZZ_CHECK(again.parsed.outcome == first.parsed.outcome && again.parsed.error == first.parsed.error);
  FUZZ_CHECK(again.parsed.operands == first.parsed.operands && again.taken.options == first.taken.options);

  // The host's split. A key script read from a file is left out: the words could name any file on the machine.
  for (const std::string& w : words)
    if (w.rfind("--keys=@", 0) == 0) return 0;
  std::vector<std::string> host_words = words;
  std::vector<char*> argv{const_cast<char*>("kirnu")};
  for (std::string& w : host_words) argv.push_back(w.data());
  argv.push_back(nullptr);
  host::HostOptions options;
  const host::OptionsResult result = host::parse_host_options(static_cast<int>(argv.size() - 1), argv.data(), &options);
  FUZZ_CHECK(host_words == words);
  if (!result.ok) return 0;
  size_t start = 0;
  while (start < words.size() && words[start].rfind("--", 0) == 0 && words[start] != "--") ++start;
  if (start < words.size() && words[start] == "--") ++start;
  FUZZ_CHECK(options.program_argc == static_cast<int>(words.size() - start) + 1);
  FUZZ_CHECK(options.program_argv.size() == static_cast<size_t>(options.program_argc) + 1);
  FUZZ_CHECK(std::string(options.program_argv[0]) == "kirnu");
  for (size_t i = start; i < words.size(); ++i) FUZZ_CHECK(options.program_argv[i - start + 1] == argv[i + 1]);
  FUZZ_CHECK(options.program_argv[options.program_argc] == nullptr);
  return 0;
}
