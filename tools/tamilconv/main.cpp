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

#include "font_input.h"
#include "line_converter.h"
#include "png_output.h"

namespace {

constexpr const char* kUsage =
    "usage: tamilconv [--codes | --glyphs | --png OUT.png [--scale=N]] [--old] [FILE ...]\n"
    "Converts Romanized Tamil, line by line, to Unicode Tamil (UTF-8).\n"
    "  --codes   print each line's phonetic codes\n"
    "  --glyphs  print each line's glyph codes in hexadecimal\n"
    "  --old     compose in old style\n"
    "  --png OUT.png  draw the lines with the built-in fonts, 24 rows each, into a PNG picture\n"
    "  --scale=N      enlarge the picture N times (with --png)\n"
    "  --from=romanized|myl|qel  the input's encoding (default: by the file's extension, .MYL and .QEL)\n"
    "  --to=unicode|romanized|codes  the output (default unicode); font-encoded input is converted a\n"
    "                 paragraph at a time, as the viewer reads it\n";

constexpr int kExitUnreadable = 2;
constexpr int kExitUsage = 2;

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
  tamilconv::Options options;
  bool mode_given = false;
  std::vector<std::string> files;
  std::string png_path;
  int png_scale = 1;
  bool options_done = false;
  bool from_given = false;
  encodings::Format from = encodings::Format::kRomanized;
  tamilconv::Target to = tamilconv::Target::kUnicode;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_done || arg == "-" || arg.rfind("--", 0) != 0) {
      files.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if ((arg == "--codes" || arg == "--glyphs") && !mode_given) {
      options.mode = arg == "--codes" ? tamilconv::OutputMode::kCodes : tamilconv::OutputMode::kGlyphs;
      mode_given = true;
    } else if (arg == "--png" && i + 1 < argc && !mode_given) {
      png_path = argv[++i];
      mode_given = true;
    } else if (arg.rfind("--scale=", 0) == 0 && std::atoi(arg.c_str() + 8) >= 1) {
      png_scale = std::atoi(arg.c_str() + 8);
    } else if (arg.rfind("--from=", 0) == 0 && tamilconv::format_of_word(arg.substr(7), &from)) {
      from_given = true;
    } else if (arg.rfind("--to=", 0) == 0 && tamilconv::target_of_word(arg.substr(5), &to)) {
      if (to == tamilconv::Target::kCodes) options.mode = tamilconv::OutputMode::kCodes;
    } else if (arg == "--old") {
      options.old_style = true;
    } else {
      std::fprintf(stderr, "tamilconv: %s: %s\n%s", arg.c_str(),
                   mode_given && (arg == "--codes" || arg == "--glyphs") ? "only one of --codes and --glyphs"
                                                                         : "unknown option",
                   kUsage);
      return kExitUsage;
    }
  }
  if (files.empty()) files.push_back("-");
  if (!png_path.empty()) return tamilconv::write_png_output(png_path, files, png_scale, options.old_style);

  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  tamilconv::LineConverter converter(options, stdout);
  int status = 0;
  for (const std::string& name : files) {
    const bool is_stdin = name == "-";
    const encodings::Format format = from_given || is_stdin ? from : tamilconv::format_of_file(name);
    if (options.mode != tamilconv::OutputMode::kGlyphs &&
        (format != encodings::Format::kRomanized || to == tamilconv::Target::kRomanized)) {
      if (!tamilconv::convert_paragraphs(name, format, to, stdout)) {
        std::fflush(stdout);
        std::fprintf(stderr, "tamilconv: cannot read %s\n", is_stdin ? "standard input" : name.c_str());
        status = kExitUnreadable;
      }
      continue;
    }
    std::FILE* in = is_stdin ? stdin : std::fopen(name.c_str(), "rb");
    if (in == nullptr) {
      std::fflush(stdout);
      std::fprintf(stderr, "tamilconv: cannot read %s: %s\n", name.c_str(), std::strerror(errno));
      status = kExitUnreadable;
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
