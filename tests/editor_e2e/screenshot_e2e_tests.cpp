// A screenshot of kirnu after typing "naan": the upper window shows the Tamil word நான், the lower one the typed
// letters, each with the cursor bar behind it, pixel for pixel as the glyph layout draws them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/render/display.h"
#include "core/render/glyph_tables.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "editor_e2e/kirnu_run.h"
#include "render/screenshot_rows.h"
#include "host/png_file.h"

namespace {

void expect_row_matches(const pc::Picture& p, const render::LineStrip& strip, uint16_t width, int y,
                        const char* what) {
  EXPECT_EQ(screenshot_test::row_mismatches(p, strip, width, y), 0) << what;
}

}  // namespace

TEST(ScreenshotE2E, TypedNaan_TamilAboveTypedBelow) {
  kirnu_test::Folder f;
  const auto run = f.kirnu("naan{shot naan.png}{Esc}{Esc}", {});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  pc::Picture p;
  ASSERT_TRUE(host::read_png(f.file("naan.png"), &p));
  ASSERT_EQ(p.width_px, 640);

  auto d = std::make_unique<render::Display>();
  render::build_glyph_tables(d->glyphs);

  const uint8_t typed[] = "naan";
  uint8_t codes[32];
  const uint16_t n = translit::romanized_to_codes(typed, 4, codes, sizeof codes);
  translit::ComposerState state;
  uint8_t glyphs[32] = {};
  const uint16_t m = translit::codes_to_glyphs(state, codes, n, glyphs, sizeof glyphs - 1, false);
  const uint8_t expected_glyphs[] = {0x6F, 0xDE, 0xAE};  // ந, the aa sign, ன with pulli
  ASSERT_EQ(m, 3);
  EXPECT_EQ(std::memcmp(glyphs, expected_glyphs, 3), 0);

  const uint16_t upper = render::layout_glyphs(*d, glyphs, 3, render::Font::kTamil, true);
  expect_row_matches(p, d->strip, upper, 0, "upper window");
  std::memset(d->strip.bytes, 0, sizeof d->strip.bytes);
  const uint16_t lower = render::layout_glyphs(*d, typed, 4, render::Font::kRoman, false);
  expect_row_matches(p, d->strip, lower, 24 * 9, "lower window");
}

namespace {

// The upper window's first row drawn as a prompt line draws `text` with the cursor bar before glyph `cursor`
// (markers are not glyphs): the same glyphs at the same places, the bar included.
int upper_row_mismatches(const pc::Picture& p, const char* text, uint8_t cursor) {
  const auto d = screenshot_test::glyph_display();
  const uint16_t width = render::layout_text_line(*d, reinterpret_cast<const uint8_t*>(text), cursor, true);
  return screenshot_test::row_mismatches(p, d->strip, width, 0);
}

// Yellow pixels among the 24 rows of columns from .. to-1 of the upper window's first row, in per cent.
int yellow_percent(const pc::Picture& p, int from, int to) {
  int yellow = 0;
  for (int x = from; x < to; ++x) {
    for (int y = 0; y < 24; ++y) {
      const uint8_t* rgb = &p.rgb[(static_cast<size_t>(y) * p.width_px + x) * 3];
      if (screenshot_test::is_yellow(rgb)) ++yellow;
    }
  }
  return to > from ? 100 * yellow / (24 * (to - from)) : 0;
}

int tamil_width(const char* text) {
  const auto d = screenshot_test::glyph_display();
  return render::layout_text_line(*d, reinterpret_cast<const uint8_t*>(text), render::kNoCursor, true);
}

}  // namespace

// The cursor bar of the upper window next to passage markers: right after typing a backslash (the cursor between
// \et and \bt), all through a Roman passage, and just before a marker; and a marker for the passage already in
// force draws nothing.
TEST(ScreenshotE2E, CursorNextToPassageMarkers_BarInTheUpperWindow) {
  struct Case {
    const char* keys;
    const char* line;  // the line kirnu then holds
    uint8_t cursor;    // glyphs (markers not counted) before the cursor
  };
  const Case cases[] = {
      {"naan \\", "naan \\et\\bt", 4},
      {"naan \\Kumar", "naan \\etKumar\\bt", 9},
      {"naan \\Kumar{Home}{Right}{Right}{Right}{Right}{Right}", "naan \\etKumar\\bt", 4},
      {"\\{Backspace}{Backspace}{Backspace}{Right}{Right}{Right}naan", "naan", 3},
      {"\\{Backspace}{Backspace}{Backspace}{Right}{Right}{Right}\\{Backspace}{Backspace}{Backspace}{Right}{Right}{Right}"
       "naan", "naan", 3},
  };
  for (const Case& c : cases) {
    kirnu_test::Folder f;
    const auto run = f.kirnu(std::string(c.keys) + "{shot s.png}{Esc}{Esc}", {});
    EXPECT_EQ(run.exit_code, 0) << c.keys << run.err;
    pc::Picture p;
    ASSERT_TRUE(host::read_png(f.file("s.png"), &p)) << c.keys;
    EXPECT_EQ(upper_row_mismatches(p, c.line, c.cursor), 0) << c.keys;
  }
}

// F4 with the cursor before a marker anchors the Tamil highlight there: selecting "ar" of "Kumar" back from the
// end of the Roman passage highlights those two letters above, and not the letters before them.
TEST(ScreenshotE2E, SelectionFromBeforeAMarker_HighlightsTheSelectedGlyphs) {
  kirnu_test::Folder f;
  const auto run = f.kirnu("naan \\Kumar{F4}{Left}{Left}{shot s.png}{Esc}{Esc}{Esc}", {});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  pc::Picture p;
  ASSERT_TRUE(host::read_png(f.file("s.png"), &p));
  const int start = tamil_width("naan \\etKum"), end = tamil_width("naan \\etKumar");
  EXPECT_GT(yellow_percent(p, start + 2, end - 1), 60);
  EXPECT_LT(yellow_percent(p, tamil_width("naan \\etK"), start - 1), 30);
}
