// fontgen: converts the freely licensed outline fonts into the programs' two bitmap fonts and writes them
// as generated source (font_data_roman.cpp, font_data_tamil.cpp), and optionally a glyph sheet.
//   fontgen [--out DIR] [--sheet FILE.png] [--scale=N] [--dump CODE] [--roman FONT.ttf] [--tamil FONT.ttf]
#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "emit_source.h"
#include "font_build.h"
#include "outline_font.h"
#include "sheet.h"
#include "width_tables.h"

namespace {

// Parses the command line into one Options, opens both outline fonts and builds both glyph sets in
// full before looking at which outputs were asked for. The source files, the sheet and the text
// dump then read the same two glyph arrays, so the outputs of one run agree. Fitting notes from
// both builds gather in one list, Roman first, and are printed last. A failed write sets the exit
// status to 1 without stopping the outputs after it, whereas a font that cannot be opened or a
// glyph that cannot be fitted ends the process from the outline font code.
constexpr int kRomanPpem = 22;
constexpr int kTamilPpem = 20;
// The Latin font's hinting serves it well; the Tamil font's snaps some stems to two pixels and leaves others at
// one, so its outlines are drawn unhinted in grey and cut where the coverage reaches kTamilThreshold of 255
// (chosen by reading words back with OCR: see docs/FONTS.md).
constexpr fontgen::Rasterising kRomanRasterising{true, 0};
constexpr int kTamilThreshold = 104;
// The comparison includes the threshold itself, so coverage 104 is ink and 103 is paper. The 0 in
// the Roman setting is not read, because hinted rendering does not use the threshold.
constexpr fontgen::Rasterising kTamilRasterising{false, kTamilThreshold};

struct Options {
  std::string out_dir;
  std::string sheet;
  // -1 stands for "not given", since 0 is a valid code; main therefore tests for values from 0 up.
  int dump_code = -1;  // --dump CODE: print the Roman and Tamil glyphs of CODE as text
  int scale = 2;
  std::string roman = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  std::string tamil = "/usr/share/fonts/truetype/lohit-tamil-classical/Lohit-Tamil-Classical.ttf";
};

// A glyph of width 0, such as Roman code 29, prints its heading and 24 numbered rows with nothing
// in them.
void dump(const fontgen::Bitmap& b, const char* name) {
  std::printf("%s, %d columns:\n", name, b.width);
  for (int y = 0; y < fontgen::kRows; ++y) {
    std::printf("%2d ", y);
    for (int x = 0; x < b.width; ++x) std::putchar(b.at(x, y) ? '#' : '.');
    std::putchar('\n');
  }
}

using cli::Value;

// Each handler stores its value in the Options it is handed and returns an empty string, or
// returns the message to report when the value is unusable.
constexpr cli::Option<Options> kOptions[] = {
    // name   letter value             value name  help
    {"out",    0,    Value::kRequired, "DIR",      "write font_data_roman.cpp and font_data_tamil.cpp into DIR",
     [](Options& o, const char* v) { o.out_dir = v; return std::string(); }},
    {"sheet",  0,    Value::kRequired, "FILE.png", "draw every glyph of both fonts into a picture",
     [](Options& o, const char* v) { o.sheet = v; return std::string(); }},
    {"scale",  0,    Value::kRequired, "N",        "enlarge the sheet N times, 1 to 16 (default 2)",
     [](Options& o, const char* v) {
       // Both sides of the sheet are multiplied by this number, so 0 would leave a picture without
       // pixels.
       return cli::parse_int(v, 1, 16, &o.scale) ? std::string() : "--scale needs a whole number from 1 to 16";
     }},
    {"dump",   0,    Value::kRequired, "CODE",     "print the Roman and Tamil glyph of CODE (0 to 255) as text",
     [](Options& o, const char* v) {
       // This range also keeps the later indexing of the 256-entry glyph arrays within bounds.
       return cli::parse_int(v, 0, 255, &o.dump_code) ? std::string() : "--dump needs a code from 0 to 255";
     }},
    {"roman",  0,    Value::kRequired, "FONT.ttf", "the outline font of the Roman font",
     [](Options& o, const char* v) { o.roman = v; return std::string(); }},
    {"tamil",  0,    Value::kRequired, "FONT.ttf", "the outline font of the Tamil font",
     [](Options& o, const char* v) { o.tamil = v; return std::string(); }},
};

const cli::Command kCommand{
    "fontgen", "[OPTION]...",
    "Converts the outline fonts into the programs' bitmap fonts; give --out, --sheet or --dump.", "",
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  cli::Parsed parsed = cli::parse(argc, argv, kCommand, kOptions, o);
  // Both checks apply only to a command line that parsed as runnable, so an outcome or error
  // already set by the parser is not overwritten.
  if (parsed.outcome == cli::Outcome::kRun && !parsed.operands.empty()) {
    parsed.outcome = cli::Outcome::kBadUsage;
    parsed.error = "no FILE is read: \"" + parsed.operands[0] + "\"";
  } else if (parsed.outcome == cli::Outcome::kRun && o.out_dir.empty() && o.sheet.empty() && o.dump_code < 0) {
    parsed.outcome = cli::Outcome::kBadUsage;
    parsed.error = "nothing to do: give --out, --sheet or --dump";
  }
  // Leaving here, before any font is opened, means that these outcomes do not need the font files
  // to exist.
  if (parsed.outcome != cli::Outcome::kRun) return cli::answer(kCommand, kOptions, parsed);
  fontgen::OutlineFont* sans = fontgen::open_outline_font(o.roman, kRomanPpem, kRomanRasterising);
  fontgen::OutlineFont* tamil = fontgen::open_outline_font(o.tamil, kTamilPpem, kTamilRasterising);
  fontgen::BuildNotes notes;
  const fontgen::FontGlyphs roman_glyphs = fontgen::build_roman_font(sans, notes);
  const fontgen::FontGlyphs tamil_glyphs = fontgen::build_tamil_font(tamil, notes);
  int rc = 0;
  if (!o.out_dir.empty()) {
    // Named strings keep the c_str() pointers below valid until both files have been written.
    const std::string roman_copyright = fontgen::font_copyright(sans);
    const std::string tamil_copyright = fontgen::font_copyright(tamil);
    const fontgen::SourceFont roman{"Roman",
                                    "The Roman font, 24 rows: the sans outline font of fonts-liberation2 at 22 "
                                    "pixels per em;\n// key caps and symbols drawn by fontgen.",
                                    roman_copyright.c_str(), fontgen::kRomanWidths};
    const fontgen::SourceFont tamil_font{"Tamil",
                                         "The Tamil font, 24 rows: Lohit Tamil Classical of "
                                         "fonts-lohit-taml-classical at 20 pixels per em;\n// key caps and "
                                         "a few signs drawn by fontgen.",
                                         tamil_copyright.c_str(), fontgen::kTamilWidths};
    // The short circuit skips the Tamil file when the Roman one fails, so one message covers both.
    if (!fontgen::write_font_source(o.out_dir + "/font_data_roman.cpp", roman, roman_glyphs) ||
        !fontgen::write_font_source(o.out_dir + "/font_data_tamil.cpp", tamil_font, tamil_glyphs)) {
      std::fprintf(stderr, "fontgen: cannot write the font sources in %s\n", o.out_dir.c_str());
      rc = 1;
    }
  }
  if (!o.sheet.empty() && !fontgen::write_sheet(o.sheet, roman_glyphs, tamil_glyphs, o.scale)) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", o.sheet.c_str());
    rc = 1;
  }
  if (o.dump_code >= 0) {
    dump(roman_glyphs[o.dump_code], "Roman");
    dump(tamil_glyphs[o.dump_code], "Tamil");
  }
  for (const std::string& line : notes.lines) std::printf("%s\n", line.c_str());
  fontgen::close_outline_font(sans);
  fontgen::close_outline_font(tamil);
  return rc;
}
