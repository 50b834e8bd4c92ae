// tamilconv [--codes | --glyphs | --png OUT.png [--scale=N]] [--old] [--from=F] [--to=T] [FILE ...]: Romanized Tamil
// (or, with --from or by the extensions .MYL and .QEL, a font encoding) from the files (or standard input, also
// named "-") to Unicode Tamil, Romanized Tamil, phonetic codes or glyph codes on standard output. An unreadable file is named on
// standard error and makes the exit code 2; the other files are still converted.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "host/input_file.h"
#include "font_input.h"
#include "line_converter.h"
#include "png_output.h"

namespace {

// What the command line chose.
struct Settings {
  tamilconv::Options options;
  bool mode_given = false;  // one of --codes, --glyphs, --png was given
  std::string png_path;
  int png_scale = 1;
  bool from_given = false;
  encodings::Format from = encodings::Format::kRomanized;
  tamilconv::Target to = tamilconv::Target::kUnicode;
};

// One output mode at a time: "" when this is the first, else the message.
std::string choose_mode(Settings& s) {
  if (s.mode_given) return "only one of --codes, --glyphs and --png";
  s.mode_given = true;
  return "";
}

using cli::Value;

constexpr cli::Option<Settings> kOptions[] = {
    // name    letter value             value name    help
    {"codes",   0,    Value::kNone,     nullptr,      "print each line's phonetic codes",
     [](Settings& s, const char*) { s.options.mode = tamilconv::OutputMode::kCodes; return choose_mode(s); }},
    {"glyphs",  0,    Value::kNone,     nullptr,      "print each line's glyph codes in hexadecimal",
     [](Settings& s, const char*) { s.options.mode = tamilconv::OutputMode::kGlyphs; return choose_mode(s); }},
    {"old",     0,    Value::kNone,     nullptr,      "compose in old style",
     [](Settings& s, const char*) { s.options.old_style = true; return std::string(); }},
    {"png",     0,    Value::kRequired, "OUT.png",    "draw the lines with the built-in fonts, 24 rows each, into a PNG picture",
     [](Settings& s, const char* v) { s.png_path = v; return s.png_path.empty() ? "--png needs a file name" : choose_mode(s); }},
    {"scale",   0,    Value::kRequired, "N",          "enlarge the picture N times (with --png), 1 to 16",
     [](Settings& s, const char* v) {
       return cli::parse_int(v, 1, 16, &s.png_scale) ? std::string() : "--scale needs a whole number from 1 to 16, not \"" + std::string(v) + "\"";
     }},
    {"from",    0,    Value::kRequired, "romanized|myl|qel", "the input's encoding (default: by the file's extension, .MYL and .QEL)",
     [](Settings& s, const char* v) {
       s.from_given = tamilconv::format_of_word(v, &s.from);
       return s.from_given ? std::string() : "unknown input encoding \"" + std::string(v) + "\"";
     }},
    {"to",      0,    Value::kRequired, "unicode|romanized|codes", "the output (default unicode); font-encoded input is\n"
                                                                    "converted a paragraph at a time, as the viewer reads it",
     [](Settings& s, const char* v) {
       if (!tamilconv::target_of_word(v, &s.to)) return "unknown output \"" + std::string(v) + "\"";
       if (s.to == tamilconv::Target::kCodes) s.options.mode = tamilconv::OutputMode::kCodes;
       return std::string();
     }},
};

const cli::Command kCommand{
    "tamilconv", "[OPTION]... [FILE]...",
    "Converts Romanized Tamil, line by line, to Unicode Tamil (UTF-8), from the FILEs or standard input (\"-\").", "",
};

constexpr int kExitUnreadable = 2;

// Converts one open file; false when reading failed part-way.
bool convert_file(std::FILE* in, tamilconv::LineConverter& converter) {
  static uint8_t block[1 << 16];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0) converter.feed(block, n);
  converter.finish();
  return !std::ferror(in);
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const cli::Parsed parsed = cli::parse(argc, argv, kCommand, kOptions, settings);
  if (parsed.outcome != cli::Outcome::kRun) return cli::answer(kCommand, kOptions, parsed);
  const tamilconv::Options& options = settings.options;
  const std::string& png_path = settings.png_path;
  const bool from_given = settings.from_given;
  const encodings::Format from = settings.from;
  const tamilconv::Target to = settings.to;
  std::vector<std::string> files = parsed.operands;
  if (files.empty()) files.push_back("-");
  if (!png_path.empty()) return tamilconv::write_png_output(png_path, files, settings.png_scale, options.old_style);

  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  tamilconv::LineConverter converter(options, stdout);
  int status = 0;
  for (const std::string& name : files) {
    const bool is_stdin = name == "-";
    const encodings::Format format = from_given || is_stdin ? from : tamilconv::format_of_file(name);
    // A folder, a device or a file that cannot be opened is named with the reason, and the others still run.
    std::string why;
    std::FILE* in = is_stdin ? stdin : host::open_input_file(name, &why);
    if (in == nullptr) {
      std::fflush(stdout);
      std::fprintf(stderr, "tamilconv: cannot read %s\n", why.c_str());
      status = kExitUnreadable;
      continue;
    }
    if (options.mode != tamilconv::OutputMode::kGlyphs &&
        (format != encodings::Format::kRomanized || to == tamilconv::Target::kRomanized)) {
      if (!is_stdin) std::fclose(in);
      if (!tamilconv::convert_paragraphs(name, format, to, stdout)) {
        std::fflush(stdout);
        std::fprintf(stderr, "tamilconv: cannot read %s\n", is_stdin ? "standard input" : name.c_str());
        status = kExitUnreadable;
      }
      continue;
    }
    errno = 0;
    if (!convert_file(in, converter)) {
      const int error = errno;
      std::fflush(stdout);
      std::fprintf(stderr, "tamilconv: cannot read %s: %s\n", is_stdin ? "standard input" : name.c_str(),
                   std::strerror(error != 0 ? error : EIO));
      status = kExitUnreadable;
    }
    if (!is_stdin) std::fclose(in);
  }
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tamilconv: cannot write standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}
