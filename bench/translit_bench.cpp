// The per-line cost of transliteration, as the renderer pays it on every redraw: scan a line into 400 codes,
// compose the first 200 into 400 glyph codes; and the Unicode conversion tamilconv runs per line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"

namespace {

const std::string kLine =
    "naan thamizh pEsuvEn. \\etSee page 12\\bt kaRka kasadaRak kaRpavai kaRRapin niRka adhaRkuth thaga irukkiradhu";

void BM_ScanLine(benchmark::State& state) {
  uint8_t codes[400];
  for (auto _ : state) {
    benchmark::DoNotOptimize(translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(kLine.c_str()),
                                                          static_cast<uint16_t>(kLine.size()), codes, 400));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLine.size()));
}
BENCHMARK(BM_ScanLine);

void BM_ScanAndComposeLine(benchmark::State& state) {
  uint8_t codes[400];
  uint8_t glyphs[401];
  translit::ComposerState composer;
  for (auto _ : state) {
    const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(kLine.c_str()),
                                                    static_cast<uint16_t>(kLine.size()), codes, 400);
    translit::set_tamil_passage(composer);
    benchmark::DoNotOptimize(translit::codes_to_glyphs(composer, codes, n < 200 ? n : 200, glyphs, 400, false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLine.size()));
}
BENCHMARK(BM_ScanAndComposeLine);

void BM_ScanAndUnicodeLine(benchmark::State& state) {
  uint8_t codes[400];
  char text[400 * translit::kMaxUnicodeBytesPerCode];
  translit::ComposerState composer;
  for (auto _ : state) {
    const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(kLine.c_str()),
                                                    static_cast<uint16_t>(kLine.size()), codes, 400);
    translit::set_tamil_passage(composer);
    benchmark::DoNotOptimize(translit::codes_to_unicode(composer, codes, n, text, sizeof text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLine.size()));
}
BENCHMARK(BM_ScanAndUnicodeLine);

}  // namespace
