// The encodings module over the generated collection: its paragraphs converted to UTF-8 once, then UTF-8 to
// phonetic codes (as a search of a UTF-8 file does), UTF-8 to Romanized (as kirnu opens a UTF-8 file) and the
// Romanized text back to UTF-8 (as it saves one), in MB/s of UTF-8.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/encodings/unicode_text.h"
#include "corpus/romanized_corpus.h"

namespace {

// Times three conversions over one shared set of paragraphs. The generator's Romanized text
// becomes UTF-8 on first use and stays in a function static, so the benchmark that runs first pays
// for this before its timed loop. Each iteration is one pass over the set, and all three rates use
// the set's UTF-8 size, which keeps them comparable.
constexpr uint64_t kCorpusBytes = 2u << 20;

const std::vector<std::string>& unicode_paragraphs() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    corpus::Generator g(1);
    std::string para;
    // The limit counts Romanized bytes, not UTF-8. The step adds the paragraph the body has just
    // drawn, so the loop ends after the first paragraph that brings the sum to 2 MiB, and keeps it
    // whole.
    for (uint64_t bytes = 0; bytes < kCorpusBytes; bytes += para.size()) {
      g.next_paragraph(para);
      std::string unicode;
      encodings::romanized_to_unicode(reinterpret_cast<const uint8_t*>(para.data()), para.size(), {}, unicode);
      out.push_back(unicode);
    }
    return out;
  }();
  return texts;
}

uint64_t total_bytes(const std::vector<std::string>& texts) {
  uint64_t n = 0;
  for (const std::string& t : texts) n += t.size();
  return n;
}

const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

void BM_Utf8ToCodes(benchmark::State& state) {
  const std::vector<std::string>& texts = unicode_paragraphs();
  std::string codes;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      codes.clear();
      encodings::utf8_to_codes(bytes(t), t.size(), encodings::Utf8Reading{nullptr, true}, codes);
      benchmark::DoNotOptimize(codes.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(texts)));
}
BENCHMARK(BM_Utf8ToCodes);

void BM_UnicodeToRomanized(benchmark::State& state) {
  const std::vector<std::string>& texts = unicode_paragraphs();
  std::string romanized;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      romanized.clear();
      encodings::unicode_to_romanized(bytes(t), t.size(), {}, romanized);
      benchmark::DoNotOptimize(romanized.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(texts)));
}
BENCHMARK(BM_UnicodeToRomanized);

void BM_RomanizedToUnicode(benchmark::State& state) {
  const std::vector<std::string>& texts = unicode_paragraphs();
  // Made from the UTF-8 set rather than taken from the generator, so the input is what
  // unicode_to_romanized writes. The static keeps it to one build even if the library calls this
  // function several times.
  static const std::vector<std::string> romanized = [&] {
    std::vector<std::string> out;
    for (const std::string& t : texts) {
      out.emplace_back();
      encodings::unicode_to_romanized(bytes(t), t.size(), {}, out.back());
    }
    return out;
  }();
  std::string unicode;
  for (auto _ : state) {
    for (const std::string& r : romanized) {
      unicode.clear();
      encodings::romanized_to_unicode(bytes(r), r.size(), {}, unicode);
      benchmark::DoNotOptimize(unicode.data());
    }
  }
  // The size of the UTF-8 set, not of the Romanized input read here.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(texts)));
}
BENCHMARK(BM_RomanizedToUnicode);

}  // namespace
