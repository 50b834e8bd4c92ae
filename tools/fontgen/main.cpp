// fontgen: converts the freely licensed outline fonts into the programs' two bitmap fonts and writes them
// as generated source (font_data_roman.cpp, font_data_tamil.cpp), and optionally a glyph sheet.
//   fontgen [--out DIR] [--sheet FILE.png] [--scale=N] [--dump CODE] [--roman FONT.ttf] [--tamil FONT.ttf]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "emit_source.h"
#include "font_build.h"
#include "outline_font.h"
#include "sheet.h"
#include "width_tables.h"

namespace {

constexpr int kRomanPpem = 22;
constexpr int kTamilPpem = 20;

struct Options {
  std::string out_dir;
  std::string sheet;
  int dump_code = -1;  // --dump CODE: print the Roman and Tamil glyphs of CODE as text
  int scale = 2;
  std::string roman = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  std::string tamil = "/usr/share/fonts/truetype/lohit-tamil-classical/Lohit-Tamil-Classical.ttf";
};

void dump(const fontgen::Bitmap& b, const char* name) {
  std::printf("%s, %d columns:\n", name, b.width);
  for (int y = 0; y < fontgen::kRows; ++y) {
    std::printf("%2d ", y);
    for (int x = 0; x < b.width; ++x) std::putchar(b.at(x, y) ? '#' : '.');
    std::putchar('\n');
  }
}

[[noreturn]] void usage() {
  std::fputs("usage: fontgen [--out DIR] [--sheet FILE.png] [--scale=N] [--dump CODE] [--roman FONT.ttf] [--tamil FONT.ttf]\n",
             stderr);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (a == "--out") o.out_dir = value();
    else if (a == "--sheet") o.sheet = value();
    else if (a == "--dump") o.dump_code = std::atoi(value().c_str());
    else if (a == "--roman") o.roman = value();
    else if (a == "--tamil") o.tamil = value();
    else if (a.rfind("--scale=", 0) == 0) o.scale = std::atoi(a.c_str() + 8);
    else usage();
  }
  if ((o.out_dir.empty() && o.sheet.empty() && o.dump_code < 0) || o.dump_code > 255 || o.scale < 1 || o.scale > 16) usage();
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  fontgen::OutlineFont* sans = fontgen::open_outline_font(o.roman, kRomanPpem);
  fontgen::OutlineFont* tamil = fontgen::open_outline_font(o.tamil, kTamilPpem);
  fontgen::BuildNotes notes;
  const fontgen::FontGlyphs roman_glyphs = fontgen::build_roman_font(sans, notes);
  const fontgen::FontGlyphs tamil_glyphs = fontgen::build_tamil_font(tamil, notes);
  int rc = 0;
  if (!o.out_dir.empty()) {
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
