// Scripted runs of the help pages: four pages on a 480-row screen and back to the editor unchanged, Esc on the
// first page, and the key-cap glyphs and Roman passages of the help text drawn as in any text line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "core/render/display.h"
#include "core/render/glyph_tables.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "editor/texts.h"
#include "editor_e2e/kirnu_run.h"
#include "host/png_file.h"

using kirnu_test::Folder;

namespace {

pc::Picture shot(const Folder& f, const std::string& name) {
  pc::Picture p;
  EXPECT_TRUE(host::read_png(f.file(name), &p)) << name;
  return p;
}

// The editor's windows and status line (the row between them takes the panel colour after any dialog).
bool same_windows(const pc::Picture& a, const pc::Picture& b) {
  const size_t row = 640 * 3;
  if (a.rgb.size() != b.rgb.size() || a.rgb.size() < row * 480) return false;
  return std::memcmp(a.rgb.data(), b.rgb.data(), row * 432) == 0 &&
         std::memcmp(a.rgb.data() + row * 456, b.rgb.data() + row * 456, row * 24) == 0;
}

std::string help_line(int index) {
  std::stringstream in(editor::kTamilHelpText);
  std::string line;
  for (int k = 0; k <= index; ++k) std::getline(in, line);
  return line;
}

// Mismatches between a help line laid out as the renderer does and 24 rows of the picture from y (ink yellow).
int mismatches(const pc::Picture& p, const std::string& line, int y) {
  auto d = std::make_unique<render::Display>();
  render::build_glyph_tables(d->glyphs);
  uint8_t codes[1024];
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(line.c_str()),
                                                  static_cast<uint16_t>(line.size()), codes, sizeof codes);
  uint8_t glyphs[1024];
  translit::ComposerState state;
  const uint16_t m = translit::codes_to_glyphs(state, codes, n, glyphs, sizeof glyphs - 1, false);
  glyphs[m] = 0;
  const uint16_t width = render::layout_glyphs(*d, glyphs, render::kNoCursor, render::Font::kTamil, true);
  int bad = 0;
  for (int col = 0; col < 640; ++col) {
    for (int row = 0; row < 24; ++row) {
      const bool ink = col < width && ((d->strip.bytes[(row / 8) * render::kStripStride + col] >> (7 - row % 8)) & 1);
      const uint8_t* rgb = &p.rgb[(static_cast<size_t>(y + row) * p.width_px + col) * 3];
      const bool yellow = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 85;
      if (ink != yellow) ++bad;
    }
  }
  return bad;
}

}  // namespace

TEST(HelpE2E, F1ThenEnterFourTimes_FourPagesThenEditorUnchanged) {
  Folder f;
  f.write("h.txt", "naan\r\nvaa\r\n");
  const auto run = f.kirnu("{Enter}{Down}{shot before.png}{F1}{shot page1.png}{Enter}{Enter}{Enter}"
                           "{shot page4.png}{Enter}{shot after.png}x" "{F8}{Enter}{Enter}{Esc}",
                           {"h.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(f.read("h.txt"), "naan\r\nxvaa\r\n");  // the cursor came back where it was
  EXPECT_TRUE(same_windows(shot(f, "before.png"), shot(f, "after.png")));
  const pc::Picture page1 = shot(f, "page1.png");
  EXPECT_EQ(mismatches(page1, help_line(1), 24), 0) << "a Roman passage";
  EXPECT_EQ(mismatches(page1, help_line(6), 6 * 24), 0) << "key-cap glyphs";
  // The fourth page holds the last 65 - 3 * 19 = 8 lines; the rows below them are blank.
  const pc::Picture page4 = shot(f, "page4.png");
  EXPECT_EQ(mismatches(page4, help_line(57), 0), 0);
  EXPECT_EQ(mismatches(page4, "", 8 * 24), 0);
}

TEST(HelpE2E, EscSeenAfterFirstLine_ReturnsAtOnce) {
  Folder f;
  f.write("h.txt", "naan\r\n");
  const auto run = f.kirnu("{Enter}{shot before.png}{F1}{ahead}{Esc}{shot after.png}x{F8}{Enter}{Enter}{Esc}",
                           {"h.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(f.read("h.txt"), "xnaan\r\n");
  EXPECT_TRUE(same_windows(shot(f, "before.png"), shot(f, "after.png")));
}
