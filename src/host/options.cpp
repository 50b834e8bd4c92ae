// Parsing of the host options (see options.h), one table row per option over the shared parser.
#include "host/options.h"

#include <string_view>

#include "host/input_file.h"

namespace host {
namespace {

// The range check and the error text of --scale share this limit; the help text in the table
// spells out 16 by itself and has to be changed along with it.
constexpr int kMaxScale = 16;

// Like the other handlers in the table, returns "" when the value is accepted and otherwise the
// message for the user. has_keys is set apart from the text, so an empty script still counts as
// given: --keys= leaves keys empty but has_keys true.
std::string take_keys(HostOptions& o, const char* value) {
  o.has_keys = true;
  if (value[0] != '@') {
    o.keys = value;
    return "";
  }
  std::string error;
  // The name starts after the '@': --keys=@demo.txt reads demo.txt into keys.
  return read_input_file(value + 1, &o.keys, &error) ? "" : "cannot read the key script file " + error;
}

using cli::Value;

// Every host value follows "=": the next word always belongs to the program.
constexpr cli::Option<HostOptions> kOptions[] = {
    // name       letter value               value name    help
    {"headless",   0,    Value::kNone,        nullptr,      "no window",
     [](HostOptions& o, const char*) { o.headless = true; return std::string(); }},
    {"keys",       0,    Value::kAfterEquals, "TEXT|@FILE", "a key script typed instead of a person ({Enter}, {F1}, {Ctrl-X},\n"
                                                            "{shot F.png}, ...), or read from FILE",
     take_keys},
    {"screenshot", 0,    Value::kAfterEquals, "FILE.png",   "the last graphics screen, written when the program returns to\n"
                                                            "the text screen",
     [](HostOptions& o, const char* v) {
       o.screenshot = v;
       return o.screenshot.empty() ? std::string("--screenshot needs a file name") : std::string();
     }},
    {"lpt1",       0,    Value::kAfterEquals, "PATH",       "printer output: a file appended to, |command, or FILE.pdf\n"
                                                            "(default lpt1.prn)",
     [](HostOptions& o, const char* v) {
       const std::string_view path = v;
       // A lone | names no command, so it is refused like an empty path; lpt1_given stays unset in
       // both cases.
       if (path.empty() || path == "|") return std::string("--lpt1 needs a file name or |command");
       o.lpt1 = path;
       o.lpt1_given = true;
       return std::string();
     }},
    {"printer",    0,    Value::kOptional,    "QUEUE",      "printer output as a PDF job on a CUPS queue (default: the\n"
                                                            "default queue)",
     [](HostOptions& o, const char* v) {
       o.to_queue = true;
       // v is null when --printer stands without =QUEUE; the empty name then selects the default
       // queue.
       o.queue = v != nullptr ? v : "";
       return std::string();
     }},
    {"paper",      0,    Value::kAfterEquals, "letter|a4",  "the paper of PDF pages (default letter)",
     [](HostOptions& o, const char* v) {
       const std::string_view paper = v;
       if (paper != "letter" && paper != "a4") return "--paper is letter or a4, not \"" + std::string(paper) + "\"";
       // Assigned for both papers, so letter also clears an a4 set before it.
       o.a4 = paper == "a4";
       return std::string();
     }},
    {"mono",       0,    Value::kNone,        nullptr,      "start in monochrome text mode 7 with a Hercules card",
     [](HostOptions& o, const char*) { o.mono = true; return std::string(); }},
    {"scale",      0,    Value::kAfterEquals, "N",          "window scale, 1 to 16 (default: the largest of 1 to 3 that fits)",
     [](HostOptions& o, const char* v) {
       // Zero is outside the accepted range, which keeps 0 in HostOptions free to mean that the
       // host chooses the scale.
       return cli::parse_int(v, 1, kMaxScale, &o.scale)
                  ? std::string()
                  : "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" + v + "\"";
     }},
};

cli::Command host_command(const std::string& program_name) {
  cli::Command command;
  command.name = program_name;
  command.synopsis = "[HOST OPTION]... [--] [PROGRAM ARGUMENT]...";
  command.about =
      "Runs " + program_name + " on the emulated PC. Host options come first; the first other word, or a lone --,\n"
      "starts the program's own command line, which is passed on untouched.";
  command.option_word = "host option";
  return command;
}

// The words at the front that are host options: those beginning with "--", and "-h". A lone "--" ends them.
int host_words_end(int argc, char** argv) {
  // Starts after the program name. The result is the index of the first word that is not a host
  // option, or argc when all are: for "prog --mono a.txt --scale=2" it is 2, so --scale=2 goes to
  // the program.
  int i = 1;
  while (i < argc) {
    const std::string_view word = argv[i];
    if (word == "--" || !(word.starts_with("--") || word == "-h")) break;
    ++i;
  }
  return i;
}

// A DOS text shown on the Linux terminal: CR LF line ends become LF.
std::string lf_lines(const char* text) {
  // Only a CR directly before an LF is dropped; a lone CR stays. At the last character p[1] is the
  // terminating null, so the look ahead stays inside the text.
  std::string out;
  for (const char* p = text; *p != '\0'; ++p)
    if (!(p[0] == '\r' && p[1] == '\n')) out += *p;
  return out;
}

}  // namespace

OptionsResult parse_host_options(int argc, char** argv, HostOptions* options) {
  OptionsResult result;
  int end = host_words_end(argc, argv);
  // The parser gets end as its word count, so it never sees the program's own arguments.
  const cli::Parsed parsed = cli::parse(end, argv, host_command("program"), kOptions, *options);
  result.outcome = parsed.outcome;
  result.error = parsed.error;
  if (parsed.outcome != cli::Outcome::kRun) return result;
  // Tested after the whole parse, so the order of the two options does not matter. lpt1 has a
  // default name and cannot show whether the option was used, hence lpt1_given.
  if (options->to_queue && options->lpt1_given) {
    result.outcome = cli::Outcome::kBadUsage;
    result.error = "--printer and --lpt1 do not go together";
    return result;
  }
  // Only one -- is consumed; a second one right after it reaches the program as an argument.
  if (end < argc && std::string_view(argv[end]) == "--") ++end;
  options->program_argv.clear();
  // The pointers are borrowed from argv, which has to outlive the options.
  options->program_argv.push_back(argc > 0 ? argv[0] : nullptr);
  for (int i = end; i < argc; ++i) options->program_argv.push_back(argv[i]);
  // Counted before the closing null is added: "prog --mono a b" gives a count of 3 and four
  // entries, the last one null.
  options->program_argc = static_cast<int>(options->program_argv.size());
  options->program_argv.push_back(nullptr);
  result.ok = true;
  return result;
}

int answer_host_options(const OptionsResult& result, const std::string& program_name, const char* program_usage) {
  cli::Command command = host_command(program_name);
  if (program_usage != nullptr) command.epilogue = program_name + "'s own usage:\n\n" + lf_lines(program_usage);
  // Rebuilt from the result, so the --printer and --lpt1 conflict found after parsing is answered
  // the same way as an error from the parser itself.
  cli::Parsed parsed;
  parsed.outcome = result.outcome;
  parsed.error = result.error;
  return cli::answer(command, kOptions, parsed);
}

}  // namespace host
