// Transliteration throughput in MB/s of input: the scanner over the paragraphs of the generated collection (and
// the scanner as first written, for comparison) and over the short pieces the search scans; the composer and the
// Unicode conversion over the scanner's codes cut into renderer lines; and the per-line cost the renderer pays on
// every redraw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"
#include "corpus/romanized_corpus.h"
#include "translit/scanner_reference.h"

namespace {

// Measures the scanner, the composer and the Unicode conversion separately, then the scan and the
// scan with composition on one line. A shared corpus holds both the Romanized paragraphs and the
// codes scanned from them, so the later stages can be timed without the scan. It is built on first
// use, outside the timed loops. Scanner rates are per Romanized byte, while the two benchmarks
// that start from codes count one byte per code, so the two kinds of MB/s do not compare directly.
constexpr uint64_t kCorpusBytes = 4u << 20;
constexpr uint16_t kLineCodes = 200;  // the renderer composes at most this many codes of a line

// The collection as paragraphs, and the codes of all of it.
struct Corpus {
  std::vector<std::string> paragraphs;
  std::vector<uint8_t> codes;
  uint64_t bytes = 0;
  Corpus() {
    corpus::Generator g(1);
    std::string para;
    std::vector<uint8_t> out;
    while (bytes < kCorpusBytes) {
      g.next_paragraph(para);
      paragraphs.push_back(para);
      bytes += para.size();
      // Three codes for each input byte, plus two. The lengths go through uint16_t casts, so a
      // paragraph must stay below 21845 bytes: at 21844 the buffer is 65534, and one byte more
      // would no longer fit.
      out.resize(3 * para.size() + 2);
      const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(para.data()),
                                                      static_cast<uint16_t>(para.size()),
                                                      static_cast<uint32_t>(para.size()), out.data(),
                                                      static_cast<uint16_t>(out.size()));
      // Only the n codes written are kept. Paragraphs follow one another without a separator, so
      // the slices later cut from this array can run across a paragraph's end.
      codes.insert(codes.end(), out.begin(), out.begin() + n);
    }
  }
};

const Corpus& corpus_text() {
  static const Corpus c;
  return c;
}

// One loop serves both scanners, so their figures differ only by the call itself. The scanner's
// result goes to DoNotOptimize to keep the compiler from dropping the work.
template <typename Scan>
void scan_corpus(benchmark::State& state, Scan scan) {
  const Corpus& c = corpus_text();
  // Sized once for a paragraph of up to 12800 bytes at three codes a byte, so no allocation falls
  // inside the timed loop.
  std::vector<uint8_t> out(3 * 12800 + 2);
  for (auto _ : state) {
    for (const std::string& p : c.paragraphs) {
      benchmark::DoNotOptimize(scan(reinterpret_cast<const uint8_t*>(p.data()), static_cast<uint16_t>(p.size()),
                                    static_cast<uint32_t>(p.size()), out.data(),
                                    static_cast<uint16_t>(out.size() - 1)));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}

void BM_RomanizedToCodes(benchmark::State& state) {
  // The lambda selects the overload that takes five arguments; the bare name is overloaded
  // (BM_ScanLine calls it with four), so the template could not deduce its type.
  scan_corpus(state, [](const uint8_t* t, uint16_t n, uint32_t r, uint8_t* o, uint16_t cap) {
    return translit::romanized_to_codes(t, n, r, o, cap);
  });
}
BENCHMARK(BM_RomanizedToCodes);

void BM_RomanizedToCodes_Reference(benchmark::State& state) {
  scan_corpus(state, [](const uint8_t* t, uint16_t n, uint32_t r, uint8_t* o, uint16_t cap) {
    return scanner_reference::romanized_to_codes(t, n, r, o, cap);
  });
}
BENCHMARK(BM_RomanizedToCodes_Reference);

// The pieces the search scans around a candidate's literals: the collection cut after the first space at least
// 40 bytes on, each piece scanned on its own.
void BM_RomanizedPieces(benchmark::State& state) {
  const Corpus& c = corpus_text();
  std::vector<std::string> pieces;
  for (const std::string& p : c.paragraphs) {
    for (size_t at = 0; at < p.size();) {
      size_t end = std::min(p.size(), at + 40);
      while (end < p.size() && p[end - 1] != ' ') ++end;
      pieces.push_back(p.substr(at, end - at));
      at = end;
    }
  }
  std::vector<uint8_t> out(3 * 12800 + 2);
  for (auto _ : state) {
    for (const std::string& p : pieces) {
      benchmark::DoNotOptimize(translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(p.data()),
                                                            static_cast<uint16_t>(p.size()),
                                                            static_cast<uint32_t>(p.size()), out.data(),
                                                            static_cast<uint16_t>(out.size() - 1)));
    }
  }
  // The pieces cover each paragraph without gaps or overlap, so their total is the corpus size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_RomanizedPieces);

void BM_CodesToGlyphs(benchmark::State& state) {
  const Corpus& c = corpus_text();
  std::vector<uint8_t> glyphs(4096);
  translit::ComposerState composer;
  for (auto _ : state) {
    for (size_t at = 0; at < c.codes.size(); at += kLineCodes) {
      // The last slice takes what is left: 450 codes give slices of 200, 200 and 50.
      const auto n = static_cast<uint16_t>(std::min<size_t>(kLineCodes, c.codes.size() - at));
      // The composer object outlives the slice, so the passage is set again each time instead of
      // carrying over from the slice before.
      translit::set_tamil_passage(composer);
      benchmark::DoNotOptimize(translit::codes_to_glyphs(composer, c.codes.data() + at, n, glyphs.data(),
                                                         static_cast<uint16_t>(glyphs.size()), false));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.codes.size()));
}
BENCHMARK(BM_CodesToGlyphs);

void BM_CodesToUnicode(benchmark::State& state) {
  const Corpus& c = corpus_text();
  // Room for a full slice with every code at its longest UTF-8 form.
  std::vector<char> text(kLineCodes * translit::kMaxUnicodeBytesPerCode);
  translit::ComposerState composer;
  for (auto _ : state) {
    for (size_t at = 0; at < c.codes.size(); at += kLineCodes) {
      const auto n = static_cast<uint16_t>(std::min<size_t>(kLineCodes, c.codes.size() - at));
      translit::set_tamil_passage(composer);
      benchmark::DoNotOptimize(translit::codes_to_unicode(composer, c.codes.data() + at, n, text.data(),
                                                          static_cast<uint32_t>(text.size())));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.codes.size()));
}
BENCHMARK(BM_CodesToUnicode);

const std::string kLine =
    "naan thamizh pEsuvEn. \\etSee page 12\\bt kaRka kasadaRak kaRpavai kaRRapin niRka adhaRkuth thaga irukkiradhu";

void BM_ScanLine(benchmark::State& state) {
  // The line is a little over 100 bytes, so even three codes a byte (about 320) fit in 400.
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
    // The whole line is scanned but at most 200 codes are composed, the same cap as kLineCodes:
    // 230 codes would be cut to 200, 150 stay 150.
    benchmark::DoNotOptimize(translit::codes_to_glyphs(composer, codes, n < 200 ? n : 200, glyphs, 400, false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLine.size()));
}
BENCHMARK(BM_ScanAndComposeLine);

}  // namespace
