// Parsing of the host options (see options.h).
#include "host/options.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace host {
namespace {

enum class Takes { kNothing, kValue, kMaybeValue };

struct OptionRow {
  const char* name;  // without the leading "--"
  Takes takes;
};

// option         | what follows
constexpr OptionRow kOptions[] = {
    {"headless",   Takes::kNothing},
    {"mono",       Takes::kNothing},
    {"keys",       Takes::kValue},
    {"screenshot", Takes::kValue},
    {"lpt1",       Takes::kValue},
    {"printer",    Takes::kMaybeValue},
    {"paper",      Takes::kValue},
    {"scale",      Takes::kValue},
};

constexpr int kMaxScale = 16;

bool read_whole_file(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Applies one option with its value; returns an error message or "".
std::string apply(std::string_view name, std::string_view value, HostOptions* o) {
  if (name == "headless") {
    o->headless = true;
  } else if (name == "mono") {
    o->mono = true;
  } else if (name == "keys") {
    o->has_keys = true;
    if (!value.empty() && value[0] == '@') {
      std::string path(value.substr(1));
      if (!read_whole_file(path, &o->keys)) return "cannot read the key script file \"" + path + "\"";
    } else {
      o->keys.assign(value);
    }
  } else if (name == "screenshot") {
    if (value.empty()) return "--screenshot needs a file name";
    o->screenshot.assign(value);
  } else if (name == "lpt1") {
    if (value.empty() || value == "|") return "--lpt1 needs a file name or |command";
    o->lpt1.assign(value);
    o->lpt1_given = true;
  } else if (name == "printer") {
    o->to_queue = true;
    o->queue.assign(value);
  } else if (name == "paper") {
    if (value != "letter" && value != "a4") return "--paper is letter or a4, not \"" + std::string(value) + "\"";
    o->a4 = value == "a4";
  } else if (name == "scale") {
    std::string text(value);
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < 1 || n > kMaxScale)
      return "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" + text + "\"";
    o->scale = static_cast<int>(n);
  }
  return "";
}

}  // namespace

const char* host_options_usage() {
  return "host options (before the program's own arguments):\n"
         "  --headless            no window\n"
         "  --keys=TEXT           a key script typed instead of a person ({Enter}, {F1}, {Ctrl-X}, {shot F.png}, ...)\n"
         "  --keys=@FILE          the key script read from FILE\n"
         "  --screenshot=FILE.png the last graphics screen, written when the program returns to the text screen\n"
         "  --lpt1=PATH           printer output: a file appended to, |command, or FILE.pdf (default lpt1.prn)\n"
         "  --printer[=QUEUE]     printer output as a PDF job on a CUPS queue (default: the default queue)\n"
         "  --paper=letter|a4     the paper of PDF pages (default letter)\n"
         "  --mono                start in monochrome text mode 7 with a Hercules card\n"
         "  --scale=N             window scale factor\n"
         "  --                    ends the host options\n";
}

OptionsResult parse_host_options(int argc, char** argv, HostOptions* options) {
  OptionsResult result;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word.substr(0, 2) != "--") break;
    if (word == "--") {
      ++i;
      break;
    }
    std::string_view body = word.substr(2);
    size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    const OptionRow* row = nullptr;
    for (const OptionRow& r : kOptions)
      if (name == r.name) row = &r;
    if (row == nullptr) {
      result.error = "unknown host option \"" + std::string(word) + "\"";
      return result;
    }
    if (row->takes == Takes::kValue && eq == std::string_view::npos) {
      result.error = "host option --" + std::string(name) + " needs a value (--" + std::string(name) + "=...)";
      return result;
    }
    if (row->takes == Takes::kNothing && eq != std::string_view::npos) {
      result.error = "host option --" + std::string(name) + " takes no value";
      return result;
    }
    std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    std::string error = apply(name, value, options);
    if (!error.empty()) {
      result.error = error;
      return result;
    }
  }
  if (options->to_queue && options->lpt1_given) {
    result.error = "host options --printer and --lpt1 do not go together";
    return result;
  }
  options->program_argv.clear();
  options->program_argv.push_back(argc > 0 ? argv[0] : nullptr);
  for (; i < argc; ++i) options->program_argv.push_back(argv[i]);
  options->program_argc = static_cast<int>(options->program_argv.size());
  options->program_argv.push_back(nullptr);
  result.ok = true;
  return result;
}

}  // namespace host
