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
#include "editor_e2e/screen_rows.h"
#include "host/png_file.h"

namespace {

void expect_row_matches(const pc::Picture& p, const render::LineStrip& strip, uint16_t width, int y,
                        const char* what) {
  EXPECT_EQ(kirnu_test::row_mismatches(p, strip, width, y), 0) << what;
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
