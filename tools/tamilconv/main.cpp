// tamilconv [--codes | --glyphs | --png OUT.png [--scale=N]] [--old] [--from=F] [--to=T] [--vowel-signs=S] [FILE ...]:
// Romanized Tamil (or, with --from or by the extensions .MYL and .QEL, a font encoding, or with --from=unicode
// UTF-8) from the files (or standard input, also named "-") to Unicode Tamil, Romanized Tamil, phonetic codes or
// glyph codes on standard output. An unreadable file, UTF-8 Tamil given as Romanized text and invalid UTF-8 are
// named on standard error with the line and make the exit code 2; the other files are still converted.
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
#include "unicode_input.h"

namespace {

// What the command line chose.
struct Settings {
  tamilconv::Options options;
  bool mode_given = false;  // one of --codes, --glyphs, --png was given
  std::string png_path;
  int png_scale = 1;
  // Tells an explicit --from=romanized from the default, which has the same value: only the
  // default lets a file's extension decide.
  bool from_given = false;
  encodings::Format from = encodings::Format::kRomanized;
  tamilconv::Target to = tamilconv::Target::kUnicode;
};

struct VowelSignWord {
  const char* word;
  encodings::VowelSigns form;
};
// word       form
constexpr VowelSignWord kVowelSignWords[] = {
    {"joined", encodings::VowelSigns::kJoined},
    {"split",  encodings::VowelSigns::kSplit},
};

// One output mode at a time: "" when this is the first, else the message.
std::string choose_mode(Settings& s) {
  if (s.mode_given) return "only one of --codes, --glyphs and --png";
  s.mode_given = true;
  return "";
}

using cli::Value;

// Each handler stores its value and returns an empty string, or a message when the value is
// refused. A handler sees only its own option, and the order on the command line is free, so a
// clash that depends on --from is left to main, after parsing.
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
    {"from",    0,    Value::kRequired, "romanized|myl|qel|unicode", "the input's encoding (default: by the file's extension,\n"
                                                                      ".MYL and .QEL; else Romanized); unicode is UTF-8",
     [](Settings& s, const char* v) {
       s.from_given = tamilconv::format_of_word(v, &s.from);
       return s.from_given ? std::string() : "unknown input encoding \"" + std::string(v) + "\"";
     }},
    {"to",      0,    Value::kRequired, "unicode|romanized|codes", "the output (default unicode); font-encoded input is\n"
                                                                    "converted a paragraph at a time, as the viewer reads it",
     [](Settings& s, const char* v) {
       if (!tamilconv::target_of_word(v, &s.to)) return "unknown output \"" + std::string(v) + "\"";
       // Codes are set in two places because the paths read different fields: LineConverter gets
       // options.mode, while convert_unicode and convert_paragraphs get the target.
       if (s.to == tamilconv::Target::kCodes) s.options.mode = tamilconv::OutputMode::kCodes;
       return std::string();
     }},
    {"vowel-signs", 0, Value::kRequired, "joined|split", "how Unicode writes ொ ோ ௌ ஔ: one code point each (joined,\n"
                                                          "the default) or two (ெ+ா ே+ா ெ+ௗ ஒ+ௗ); with --from=unicode\n"
                                                          "--to=romanized, the form that is read as letters",
     [](Settings& s, const char* v) {
       for (const VowelSignWord& w : kVowelSignWords) {
         if (std::string(v) == w.word) {
           s.options.vowel_signs = w.form;
           return std::string();
         }
       }
       return "unknown vowel sign form \"" + std::string(v) + "\"";
     }},
};

constexpr const char* kEpilogue =
    "Romanized text holds Tamil letters as typed (\"naan\") and Roman passages between \\et and \\bt. In a Roman\n"
    "passage the bytes 0x80 to 0xFF are the characters of code page 437 (0x82 é, 0xAB ½, 0xF8 °), as the Roman\n"
    "font draws them; any other character is written as the escape <U+XXXX> (four to six hexadecimal digits,\n"
    "<U+2026> for …), which converts back to the same character. So --from=unicode --to=romanized, converted\n"
    "back with tamilconv, gives the same bytes, line ends included; where a word's letters would run together\n"
    "the Romanized text has the break \"_\", which shows nothing. UTF-8 Tamil given as Romanized text, and\n"
    "invalid UTF-8 with --from=unicode, are named with their line on standard error and make the exit code 2.\n";

const cli::Command kCommand{
    "tamilconv", "[OPTION]... [FILE]...",
    "Converts Romanized Tamil, line by line, to Unicode Tamil (UTF-8), from the FILEs or standard input (\"-\").",
    kEpilogue,
};

// Both causes share the value 2. If they ever differ, the last failing file would decide the exit
// code, since main overwrites status with each failure.
constexpr int kExitUnreadable = 2;
constexpr int kExitNotItsEncoding = 2;

// Tells what stopped the conversion of a file; the exit code it makes, 0 when it was converted.
int report(const tamilconv::FileOutcome& outcome, const std::string& name) {
  const char* shown = name == "-" ? "standard input" : name.c_str();
  // Standard output is fully buffered by main, so it is flushed first: where both streams go to
  // one terminal, the text converted before the stop appears ahead of the message about it.
  std::fflush(stdout);
  switch (outcome.result) {
    case tamilconv::FileOutcome::kDone: return 0;
    case tamilconv::FileOutcome::kUnreadable:
      std::fprintf(stderr, "tamilconv: cannot read %s\n", shown);
      return kExitUnreadable;
    case tamilconv::FileOutcome::kUtf8Tamil:
      std::fprintf(stderr, "tamilconv: %s: line %llu is UTF-8 Tamil, not Romanized text; convert it with --from=unicode\n",
                   shown, static_cast<unsigned long long>(outcome.line));
      return kExitNotItsEncoding;
    case tamilconv::FileOutcome::kInvalidUtf8:
      std::fprintf(stderr, "tamilconv: %s: line %llu: not UTF-8 at byte offset %llu\n", shown,
                   static_cast<unsigned long long>(outcome.line), static_cast<unsigned long long>(outcome.offset));
      return kExitNotItsEncoding;
  }
  return 0;
}

// Converts one open file, up to a line of UTF-8 Tamil if it holds one (*tamil_line tells which, 0 when none);
// false when reading failed part-way.
bool convert_file(std::FILE* in, tamilconv::LineConverter& converter, uint64_t* tamil_line) {
  // Static to keep 64 KiB off the stack, so two conversions cannot run at once. A block may end in
  // the middle of a line or a character, which feed accepts.
  static uint8_t block[1 << 16];
  std::size_t n;
  // The read is tested first, so feed is never given an empty block; a false from feed ends the
  // reading early.
  while ((n = std::fread(block, 1, sizeof block, in)) > 0 && converter.feed(block, n)) {
  }
  const bool read = !std::ferror(in);
  *tamil_line = converter.finish();
  return read;
}

}  // namespace

// A picture is made from all the files together and ends the run. Otherwise each file goes to
// convert_unicode, convert_paragraphs or the one LineConverter that the files share, depending on
// its format and the output asked for; a file that fails is reported and the loop goes on.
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
  if (from == encodings::Format::kUnicode && (!png_path.empty() || options.mode == tamilconv::OutputMode::kGlyphs)) {
    std::fprintf(stderr, "tamilconv: --png and --glyphs take Romanized text; convert UTF-8 with --to=romanized first\n");
    return cli::kExitUsage;
  }
  if (!png_path.empty()) return tamilconv::write_png_output(png_path, files, settings.png_scale, options.old_style);

  static char out_buffer[1 << 16];
  // setvbuf has to come before the first write to stdout, and the buffer is static because stdout
  // may still use it when the program exits after main returns.
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  tamilconv::LineConverter converter(options, stdout);
  // Keeps the last nonzero code: with a bad file followed by a good one it stays 2.
  int status = 0;
  for (const std::string& name : files) {
    const bool is_stdin = name == "-";
    // Standard input has no name to judge by, so it takes the value of --from, Romanized by
    // default. A named file goes by its extension unless --from overrides it.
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
    if (format == encodings::Format::kUnicode) {
      const int code = report(tamilconv::convert_unicode(in, to, options.vowel_signs, stdout), name);
      if (code != 0) status = code;
      if (!is_stdin) std::fclose(in);
      continue;
    }
    // Glyph output aside, font encodings and Romanized output are converted a paragraph at a time;
    // Romanized input for Unicode or codes falls through to LineConverter.
    if (options.mode != tamilconv::OutputMode::kGlyphs &&
        (format != encodings::Format::kRomanized || to == tamilconv::Target::kRomanized)) {
      // convert_paragraphs takes the name and not the handle, so for these files the open above
      // served only to report one that cannot be opened.
      if (!is_stdin) std::fclose(in);
      const int code = report(tamilconv::convert_paragraphs(name, format, to, options.vowel_signs, stdout), name);
      if (code != 0) status = code;
      continue;
    }
    // Cleared so that a value left by an earlier file is not printed as this one's reason; if it
    // is still 0 after a failed read, EIO stands in.
    errno = 0;
    uint64_t tamil_line = 0;
    const bool read = convert_file(in, converter, &tamil_line);
    if (tamil_line != 0) status = report(tamilconv::FileOutcome{tamilconv::FileOutcome::kUtf8Tamil, tamil_line}, name);
    if (!read) {
      // Copied before fflush and fprintf, which may change errno.
      const int error = errno;
      std::fflush(stdout);
      std::fprintf(stderr, "tamilconv: cannot read %s: %s\n", is_stdin ? "standard input" : name.c_str(),
                   std::strerror(error != 0 ? error : EIO));
      status = kExitUnreadable;
    }
    if (!is_stdin) std::fclose(in);
  }
  // With a buffered stdout a full disk may show only at this flush. The 1 returned then takes the
  // place of status, so a failed output outranks an unreadable input.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tamilconv: cannot write standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}
