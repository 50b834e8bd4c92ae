// The command-line options of every program and tool, parsed the one way over getopt_long: long options
// "--name", "--name=VALUE" and "--name VALUE" (a required value only), unambiguous abbreviations of a long name,
// short letters "-x" (bundled as "-xy"), options and operands in any order, "--" ending the options, and a lone
// "-" an operand (standard input where a tool reads files). Every command has "-h"/"--help" (usage on standard
// output, exit 0) and "--version" (name, version and licence in one line, exit 0). An unknown or malformed option
// is named in a message on standard error, followed by the usage line and the hint to try --help, exit 2.
//
// Adding an option is one row of the command's table:
//
//   constexpr cli::Option<Settings> kOptions[] = {
//       // name     letter  value                  value name  help
//       {"dpi",      0,      cli::Value::kRequired, "N",        "pixels per inch (default 300)",
//        [](Settings& s, const char* v) { return cli::parse_int(v, 30, 1200, &s.dpi) ? "" : std::string("..."); }},
//   };
//
// apply is called once per occurrence, in command-line order, with the value (nullptr when none was given; an
// optional value is only taken in the "--name=VALUE" form). It returns "" when taken, or the message telling what
// is wrong with it; the message is shown after the command's name. Then:
//
//   cli::Parsed parsed = cli::parse(argc, argv, kCommand, kOptions, settings);
//   if (parsed.outcome != cli::Outcome::kRun) return cli::answer(kCommand, kOptions, parsed);
//   ... parsed.operands are the other words, in order ...
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

constexpr int kExitUsage = 2;  // exit code for an unknown or malformed option

// kRequired takes "--name=VALUE" or "--name VALUE"; kAfterEquals only "--name=VALUE" (where the next word is never
// a value, as for the host options); kOptional only "--name=VALUE" or nothing.
enum class Value { kNone, kRequired, kAfterEquals, kOptional };

// One option of a command, without what it does: what the parser and the listing in --help need.
struct OptionSpec {
  const char* name;        // long name without the leading "--"
  char letter;             // short form "-x", or 0 for none
  Value value;             // whether a value follows, and how
  const char* value_name;  // the value's placeholder in the listing ("FILE"), nullptr when it takes none
  const char* help;        // one line for the listing
};

// One row of a command's table: the option and what it does to the command's settings.
template <typename Settings>
struct Option {
  const char* name;
  char letter;
  Value value;
  const char* value_name;
  const char* help;
  std::string (*apply)(Settings& settings, const char* value);  // "" when taken, else what is wrong
};

struct Command {
  std::string name;                   // the command's name in messages and the usage line
  std::string synopsis;               // what follows the name on the usage line: "[OPTION]... [FILE]..."
  std::string about;                  // lines after the usage line in --help
  std::string epilogue;               // text after the option listing in --help, may be empty
  std::string option_word = "option"; // "unknown option", or "unknown host option" for the host
};

enum class Outcome { kRun, kHelp, kVersion, kBadUsage };

struct Parsed {
  Outcome outcome = Outcome::kRun;
  std::string error;                  // what is wrong, for kBadUsage
  std::vector<std::string> operands;  // the words that are not options, in order
};

// Calls apply(row index, value) for each option found; apply returns "" or the message.
using ApplyRow = std::string (*)(void* context, size_t row, const char* value);

Parsed parse_specs(int argc, char** argv, const Command& command, std::span<const OptionSpec> specs, ApplyRow apply,
                   void* context);

// The --help text: usage line, about, the option listing (with -h/--help and --version), epilogue.
std::string help_text(const Command& command, std::span<const OptionSpec> specs);

// Writes what parsed asks for (help or version on standard output, the error on standard error) and returns the
// exit code: 0, or kExitUsage.
int answer_specs(const Command& command, std::span<const OptionSpec> specs, const Parsed& parsed);

// The one line of --version: name, version and licence.
std::string version_line(std::string_view name);

// A whole decimal number from low to high; false for anything else (empty, signs of junk, out of range).
bool parse_int(const char* text, long low, long high, int* out);

template <typename Settings>
std::vector<OptionSpec> specs_of(std::span<const Option<Settings>> table) {
  std::vector<OptionSpec> specs;
  for (const Option<Settings>& o : table) specs.push_back({o.name, o.letter, o.value, o.value_name, o.help});
  return specs;
}

template <typename Settings, size_t N>
Parsed parse(int argc, char** argv, const Command& command, const Option<Settings> (&table)[N], Settings& settings) {
  struct Context {
    const Option<Settings>* table;
    Settings* settings;
  } context{table, &settings};
  const ApplyRow apply = [](void* c, size_t row, const char* value) {
    Context* ctx = static_cast<Context*>(c);
    return ctx->table[row].apply(*ctx->settings, value);
  };
  return parse_specs(argc, argv, command, specs_of(std::span<const Option<Settings>>(table)), apply, &context);
}

template <typename Settings, size_t N>
int answer(const Command& command, const Option<Settings> (&table)[N], const Parsed& parsed) {
  return answer_specs(command, specs_of(std::span<const Option<Settings>>(table)), parsed);
}

}  // namespace cli
