// The text path before the blit: a full Romanized line scanned, composed and laid out into the strip, and a
// line of Roman glyph codes laid out directly (the editor's lower window).
#include <benchmark/benchmark.h>

#include <string>

#include "core/render/text_layout.h"

namespace {

void BM_LayoutRomanizedLine(benchmark::State& state) {
  render::Display d;
  render::build_glyph_tables(d.glyphs);
  const std::string line = "kaRRathanaal aaya payanenkol vaalaRivan naRRaaL thozhaaar enin. \\etRoman\\bt naan";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        render::layout_text_line(d, reinterpret_cast<const uint8_t*>(line.c_str()), render::kNoCursor, true));
}
BENCHMARK(BM_LayoutRomanizedLine);

void BM_LayoutRomanGlyphs(benchmark::State& state) {
  render::Display d;
  render::build_glyph_tables(d.glyphs);
  const std::string line(80, 'm');
  for (auto _ : state)
    benchmark::DoNotOptimize(
        render::layout_text_line(d, reinterpret_cast<const uint8_t*>(line.c_str()), 40, false));
}
BENCHMARK(BM_LayoutRomanGlyphs);

}  // namespace
