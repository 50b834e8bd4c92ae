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
#include "host/png_file.h"

namespace {

// The strip's ink for columns 0 .. width-1 of a text line, compared with 24 rows of the picture from y.
void expect_row_matches(const pc::Picture& p, const render::LineStrip& strip, uint16_t width, int y,
                        const char* what) {
  int mismatches = 0;
  for (int col = 0; col < width; ++col) {
    for (int row = 0; row < 24; ++row) {
      const bool ink = (strip.bytes[(row / 8) * render::kStripStride + col] >> (7 - row % 8)) & 1;
      const uint8_t* rgb = &p.rgb[(static_cast<size_t>(y + row) * p.width_px + col) * 3];
      const bool yellow = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 85;
      if (ink != yellow) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0) << what;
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
