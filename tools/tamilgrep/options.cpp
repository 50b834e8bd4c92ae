// The option table of tamilgrep.
#include "options.h"

#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "core/encodings/unicode_text.h"
#include "core/search/paragraph.h"
#include "core/search/pattern.h"

namespace tamilgrep {
namespace {

struct ModeName {
  std::string_view name;
  search::SearchMode mode;
};
constexpr ModeName kModes[] = {
    // name       mode
    {"anywhere",  search::SearchMode::kAnywhere},
    {"begin",     search::SearchMode::kBeginning},
    {"end",       search::SearchMode::kAtEnd},
    {"verse",     search::SearchMode::kNumber},
};

using cli::Value;

std::string listing(Settings& s, Listing l) {
  s.listing = l;
  return {};
}

constexpr cli::Option<Settings> kOptions[] = {
    // name               letter value            value name  help
    {"mode",              'm',   Value::kRequired, "MODE",     "anywhere (default), begin, end, or verse for a verse number\n"
                                                               "such as 3.2.1",
     [](Settings& s, const char* v) {
       for (const ModeName& m : kModes) {
         if (m.name == v) {
           s.mode = m.mode;
           return std::string();
         }
       }
       return "unknown mode: " + std::string(v) + " (anywhere, begin, end or verse)";
     }},
    {"count",             'c',   Value::kNone,     nullptr,    "only a count of matching paragraphs for each file",
     [](Settings& s, const char*) { return listing(s, Listing::kCounts); }},
    {"files-with-matches", 'l',  Value::kNone,     nullptr,    "only the names of the files with a match",
     [](Settings& s, const char*) { return listing(s, Listing::kFiles); }},
    {"json",              0,     Value::kNone,     nullptr,    "one JSON object a line for each match: file, paragraph, offset,\n"
                                                               "length, text (or bytes, in base64, when not UTF-8), unicode",
     [](Settings& s, const char*) { return listing(s, Listing::kJson); }},
    {"quiet",             'q',   Value::kNone,     nullptr,    "write nothing and show no progress; the exit code tells",
     [](Settings& s, const char*) { return listing(s, Listing::kQuiet); }},
    {"line-number",       'n',   Value::kNone,     nullptr,    "the paragraph number after the file name (the default)",
     [](Settings& s, const char*) {
       s.numbers = true;
       return std::string();
     }},
    {"no-line-number",    'N',   Value::kNone,     nullptr,    "no paragraph number",
     [](Settings& s, const char*) {
       s.numbers = false;
       return std::string();
     }},
    {"with-filename",     'H',   Value::kNone,     nullptr,    "the file name before each match (the default)",
     [](Settings& s, const char*) {
       s.file_names = true;
       return std::string();
     }},
    {"no-filename",       0,     Value::kNone,     nullptr,    "no file name before each match",
     [](Settings& s, const char*) {
       s.file_names = false;
       return std::string();
     }},
    {"null",              '0',   Value::kNone,     nullptr,    "end each match (or file name) with a NUL byte instead of a line end",
     [](Settings& s, const char*) {
       s.null_end = true;
       return std::string();
     }},
    {"romanized",         0,     Value::kNone,     nullptr,    "write the paragraphs as Romanized Tamil",
     [](Settings& s, const char*) {
       s.form = TextForm::kRomanized;
       return std::string();
     }},
    {"unicode",           0,     Value::kNone,     nullptr,    "write the paragraphs as Unicode Tamil (UTF-8)",
     [](Settings& s, const char*) {
       s.form = TextForm::kUnicode;
       return std::string();
     }},
    {"jobs",              'j',   Value::kRequired, "N",        "search with N threads (default: one per core)",
     [](Settings& s, const char* v) {
       int n = 0;
       if (!cli::parse_int(v, 1, 1024, &n)) return "bad --jobs: " + std::string(v) + " (1 to 1024)";
       s.jobs = static_cast<unsigned>(n);
       return std::string();
     }},
};

const cli::Command kCommand{
    "tamilgrep", "[OPTION]... TEXT [FILE|@LIST]...",
    "Writes the paragraphs of the FILEs whose sounds match TEXT (Romanized Tamil, or Tamil script in\n"
    "UTF-8), compared as velormi compares them. @LIST names a file that lists files, one a line. With no\n"
    "FILE, or with -, standard input is searched. Files ending in .MYL or .QEL are read in those Tamil\n"
    "font encodings, a file of UTF-8 holding Tamil as Unicode, the others as Romanized Tamil (CR LF or\n"
    "LF line ends).",
    "Each match is written as FILE:N: and the paragraph, N its number in its file. The exit code is 0\n"
    "when a paragraph matched, 1 when none did, 2 when a file could not be read or the command line is\n"
    "wrong.",
};

int usage_error(const std::string& message) {
  cli::Parsed parsed;
  parsed.outcome = cli::Outcome::kBadUsage;
  parsed.error = message;
  return cli::answer(kCommand, kOptions, parsed);
}

}  // namespace

int read_command_line(int argc, char** argv, Settings& settings) {
  const cli::Parsed parsed = cli::parse(argc, argv, kCommand, kOptions, settings);
  if (parsed.outcome != cli::Outcome::kRun) return cli::answer(kCommand, kOptions, parsed);
  if (parsed.operands.empty()) return usage_error("no TEXT given");
  settings.text = parsed.operands[0];
  settings.inputs.assign(parsed.operands.begin() + 1, parsed.operands.end());
  // TEXT typed in Tamil script (UTF-8) is searched for by its Romanized form, so it sounds the same.
  const auto* typed = reinterpret_cast<const uint8_t*>(settings.text.data());
  if (encodings::holds_utf8_tamil(typed, settings.text.size())) {
    std::string romanized;
    encodings::unicode_to_romanized(typed, settings.text.size(), encodings::unicode_form_of(typed, settings.text.size()),
                                    romanized);
    settings.text = romanized;
  }
  if (settings.text.size() > search::kParagraphBytes) return usage_error("TEXT is longer than a paragraph can be");
  if (settings.mode == search::SearchMode::kNumber &&
      !search::is_location_string(settings.text.data(), settings.text.size())) {
    return usage_error("a verse number holds only digits and . / : (" + settings.text + ")");
  }
  return -1;
}

}  // namespace tamilgrep
