// The shared option parser over getopt_long (see command_line.h).
#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace cli {
namespace {

// getopt_long's codes for the long options: rows count from kFirstRow, help and version lie below them and above
// every character a short option can be.
constexpr int kHelpCode = 256;
constexpr int kVersionCode = 257;
constexpr int kFirstRow = 258;
constexpr size_t kListingColumnMax = 30;

constexpr int getopt_has_arg(Value value) {
  switch (value) {
    case Value::kNone: return no_argument;
    case Value::kRequired: return required_argument;
    case Value::kAfterEquals: return optional_argument;  // checked after getopt_long: the value must be there
    case Value::kOptional: return optional_argument;
  }
  return no_argument;
}

// "--name" for a code of getopt_long (a row, help, version or a short letter).
std::string option_name(int code, std::span<const OptionSpec> specs) {
  if (code == kHelpCode) return "--help";
  if (code == kVersionCode) return "--version";
  if (code >= kFirstRow) return std::string("--") + specs[static_cast<size_t>(code - kFirstRow)].name;
  for (const OptionSpec& s : specs)
    if (s.letter == code && s.letter != 0) return std::string("--") + s.name;
  return std::string("-") + static_cast<char>(code);
}

// The message for a word that names no option: unknown, or an abbreviation of several.
std::string unknown_word(std::string_view word, std::span<const OptionSpec> specs, const Command& command) {
  const std::string_view name = word.substr(2, word.find('=') == std::string_view::npos ? std::string_view::npos
                                                                                         : word.find('=') - 2);
  std::string matches;
  int count = 0;
  for (const OptionSpec& s : specs) {
    if (std::string_view(s.name).starts_with(name) && !name.empty()) {
      matches += (count++ == 0 ? "" : ", ") + std::string("--") + s.name;
    }
  }
  if (word.starts_with("--") && count > 1)
    return "ambiguous " + command.option_word + " \"" + std::string(word) + "\" (" + matches + ")";
  return "unknown " + command.option_word + " \"" + std::string(word) + "\"";
}

std::string needs_value(const std::string& name, const Command& command) {
  return command.option_word + " " + name + " needs a value (" + name + "=...)";
}

Parsed bad(std::string error) {
  Parsed p;
  p.outcome = Outcome::kBadUsage;
  p.error = std::move(error);
  return p;
}

// The left column of the listing: "  -x, --name=VALUE".
std::string listing_left(const OptionSpec& s) {
  std::string left = s.letter != 0 ? std::string("  -") + s.letter + ", " : std::string("      ");
  left += std::string("--") + s.name;
  if (s.value == Value::kRequired || s.value == Value::kAfterEquals) left += std::string("=") + (s.value_name ? s.value_name : "VALUE");
  if (s.value == Value::kOptional) left += std::string("[=") + (s.value_name ? s.value_name : "VALUE") + "]";
  return left;
}

}  // namespace

Parsed parse_specs(int argc, char** argv, const Command& command, std::span<const OptionSpec> specs, ApplyRow apply,
                   void* context) {
  std::vector<option> longs;
  std::string letters = ":h";  // ':' first: a missing value is told apart from an unknown option
  for (size_t i = 0; i < specs.size(); ++i) {
    const OptionSpec& s = specs[i];
    longs.push_back({s.name, getopt_has_arg(s.value), nullptr, kFirstRow + static_cast<int>(i)});
    if (s.letter != 0) {
      letters += s.letter;
      if (s.value != Value::kNone) letters += s.value == Value::kRequired ? ":" : "::";
    }
  }
  longs.push_back({"help", no_argument, nullptr, kHelpCode});
  longs.push_back({"version", no_argument, nullptr, kVersionCode});
  longs.push_back({nullptr, 0, nullptr, 0});

  // getopt_long moves the operands behind the options; it does so in a copy, so the caller's argv stays as given.
  std::vector<char*> words(argv, argv + argc);
  words.push_back(nullptr);
  optind = 0;  // a fresh scan, also when an earlier one stopped part-way
  opterr = 0;  // the messages are ours
  for (;;) {
    const int code = getopt_long(argc, words.data(), letters.c_str(), longs.data(), nullptr);
    if (code == -1) break;
    if (code == 'h' || code == kHelpCode) return Parsed{Outcome::kHelp, "", {}};
    if (code == kVersionCode) return Parsed{Outcome::kVersion, "", {}};
    if (code == ':') return bad(needs_value(option_name(optopt, specs), command));
    if (code == '?') {
      if (optopt == 0) return bad(unknown_word(words[optind - 1], specs, command));
      if (optopt >= kHelpCode) return bad(command.option_word + " " + option_name(optopt, specs) + " takes no value");
      return bad("unknown " + command.option_word + " \"-" + std::string(1, static_cast<char>(optopt)) + "\"");
    }
    size_t row = 0;
    if (code >= kFirstRow) {
      row = static_cast<size_t>(code - kFirstRow);
    } else {
      while (row < specs.size() && specs[row].letter != code) ++row;
    }
    if (specs[row].value == Value::kAfterEquals && optarg == nullptr) {
      return bad(needs_value(std::string("--") + specs[row].name, command));
    }
    std::string error = apply(context, row, optarg);
    if (!error.empty()) return bad(std::move(error));
  }
  Parsed parsed;
  for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(words[static_cast<size_t>(i)]);
  return parsed;
}

std::string help_text(const Command& command, std::span<const OptionSpec> specs) {
  std::vector<OptionSpec> all(specs.begin(), specs.end());
  all.push_back({"help", 'h', Value::kNone, nullptr, "show this help and exit"});
  all.push_back({"version", 0, Value::kNone, nullptr, "show the version and the licence and exit"});
  // The help texts start in one column, after the longest left part that fits; a longer one has a line of its own.
  size_t column = 0;
  for (const OptionSpec& s : all) {
    const size_t width = listing_left(s).size() + 2;
    if (width <= kListingColumnMax) column = std::max(column, width);
  }
  std::string text = "usage: " + command.name + " " + command.synopsis + "\n";
  if (!command.about.empty()) text += command.about + (command.about.back() == '\n' ? "" : "\n");
  text += "\n";
  for (const OptionSpec& s : all) {
    std::string left = listing_left(s);
    if (left.size() + 2 > column) {
      text += left + "\n";
      left.clear();
    }
    left.resize(column, ' ');
    // A help text of several lines continues under the first, at the same column.
    std::string_view help = s.help;
    for (size_t start = 0;;) {
      const size_t end = help.find('\n', start);
      text += left + std::string(help.substr(start, end - start)) + "\n";
      if (end == std::string_view::npos) break;
      left.assign(column, ' ');
      start = end + 1;
    }
  }
  if (!command.epilogue.empty()) text += "\n" + command.epilogue + (command.epilogue.back() == '\n' ? "" : "\n");
  return text;
}

int answer_specs(const Command& command, std::span<const OptionSpec> specs, const Parsed& parsed) {
  switch (parsed.outcome) {
    case Outcome::kHelp:
      std::fputs(help_text(command, specs).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Outcome::kVersion:
      std::fputs((version_line(command.name) + "\n").c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Outcome::kBadUsage:
      std::fprintf(stderr, "%s: %s\nusage: %s %s\nTry \"%s --help\" for more information.\n", command.name.c_str(),
                   parsed.error.c_str(), command.name.c_str(), command.synopsis.c_str(), command.name.c_str());
      return kExitUsage;
    case Outcome::kRun:
      break;
  }
  return 0;
}

bool parse_int(const char* text, long low, long high, int* out) {
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || n < low || n > high) return false;
  *out = static_cast<int>(n);
  return true;
}

}  // namespace cli
