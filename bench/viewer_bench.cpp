// The viewer's per-paragraph work in MB/s of input: the font-encoded decoders and the Romanized re-encoder over
// the generated collection, and one paragraph's conversion and match in each search mode, as the search and
// save passes run them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/translit/scanner.h"
#include "corpus/romanized_corpus.h"
#include "pc/fake_host.h"
#include "pc/pc.h"
#include "core/render/adapters.h"
#include "core/render/glyph_tables.h"
#include "core/render/text_line.h"
#include "viewer/convert.h"
#include "viewer/progress.h"
#include "core/encodings/font_decode.h"
#include "core/encodings/romanize.h"
#include "viewer/viewer_state.h"

namespace {

// Times the decoding, re-encoding and matching of generated paragraphs, and the drawing of a
// progress line. Texts come from fixed seeds, so runs measure the same input, and they are held in
// function statics built before the timed loop starts. The loops then reuse buffers allocated
// outside them and report throughput as bytes per pass times iterations. A text set grows until it
// reaches this size, 4 MiB, so it may pass it by part of its last paragraph.
constexpr uint64_t kCorpusBytes = 4u << 20;

std::vector<std::string> romanized_paragraphs() {
  std::vector<std::string> paragraphs;
  corpus::Generator g(1);
  std::string para;
  // The step runs after the body, so it counts the size left after the trimming below.
  for (uint64_t bytes = 0; bytes < kCorpusBytes; bytes += para.size()) {
    g.next_paragraph(para);
    if (para.size() > 2 && para.compare(para.size() - 4, 4, "\r\n\r\n") == 0) para.resize(para.size() - 2);
    paragraphs.push_back(para);
  }
  return paragraphs;
}

// Built on the first call and kept until the program ends, so the Romanized and match benchmarks
// share one set and the reference stays valid.
const std::vector<std::string>& paragraphs() {
  static const std::vector<std::string> p = romanized_paragraphs();
  return p;
}

uint64_t total_bytes(const std::vector<std::string>& texts) {
  uint64_t n = 0;
  for (const std::string& t : texts) n += t.size();
  return n;
}

// Font-encoded text: syllables of consonant bytes with the bytes drawn before and after them, words and lines.
std::vector<std::string> font_paragraphs(const char* consonants, const char* const* before, const char* const* after,
                                         int forms) {
  std::vector<std::string> out;
  corpus::Lcg r{3};
  const auto consonant_count = static_cast<uint32_t>(std::strlen(consonants));
  uint64_t bytes = 0;
  while (bytes < kCorpusBytes) {
    std::string p;
    const uint32_t lines = 1 + r.next(4);
    for (uint32_t l = 0; l < lines; ++l) {
      // The word count is drawn once, in the loop's initializer: 3 to 8 words a line. Moving the
      // draw into the condition would redraw it at each test.
      for (uint32_t w = 0, words = 3 + r.next(6); w < words; ++w) {
        if (w) p += ' ';
        for (uint32_t s = 0, syllables = 1 + r.next(4); s < syllables; ++s) {
          // One draw picks from both tables, which keeps the two halves of a form together: form 8
          // around k gives "eka". Both tables need at least `forms` entries.
          const uint32_t f = r.next(static_cast<uint32_t>(forms));
          p += before[f];
          p += consonants[r.next(consonant_count)];
          p += after[f];
        }
      }
      p += "\r\n";
    }
    bytes += p.size();
    out.push_back(p);
  }
  return out;
}

// Read in parallel with the table below: rows 0 to 4 put nothing before the consonant, and rows 8
// and 9 put bytes on both sides.
constexpr const char* kMylaiBefore[] = {"", "", "", "", "", "e", "E", "A", "e", "E"};
constexpr const char* kMylaiAfter[] = {"", "a", "i", "I", "f", "", "", "", "a", "a"};

void BM_FontTextToCodes_Mylai(benchmark::State& state) {
  static const std::vector<std::string> texts =
      font_paragraphs("kgcwd]tnpmyrlvzqb[", kMylaiBefore, kMylaiAfter, 10);
  // Sized for a 12800-byte paragraph. The longest generated here is 420 bytes: 4 lines of 8
  // four-syllable words at 3 bytes a syllable, 7 spaces and a line end.
  std::vector<uint8_t> codes(encodings::kFontCodesPerByte * 12800 + 2);
  for (auto _ : state) {
    for (const std::string& t : texts) {
      benchmark::DoNotOptimize(encodings::font_text_to_codes(reinterpret_cast<const uint8_t*>(t.data()),
                                                          static_cast<uint32_t>(t.size()), codes.data(),
                                                          viewer::InputFormat::kMylai));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(texts)));
}
BENCHMARK(BM_FontTextToCodes_Mylai);

void BM_FontTextToCodes_Qel(benchmark::State& state) {
  // Bytes of the upper half, where this encoding keeps its glyphs, with spaces and line ends between.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    corpus::Lcg r{5};
    uint64_t bytes = 0;
    while (bytes < kCorpusBytes) {
      std::string p;
      // Draws 40 to 339 characters, about one in six a space, so a paragraph is at most 341 bytes
      // with its line end.
      for (uint32_t k = 0, n = 40 + r.next(300); k < n; ++k)
        p += r.next(6) == 0 ? ' ' : static_cast<char>(0x80 + r.next(128));
      p += "\r\n";
      bytes += p.size();
      out.push_back(p);
    }
    return out;
  }();
  std::vector<uint8_t> codes(encodings::kFontCodesPerByte * 12800 + 2);
  for (auto _ : state) {
    for (const std::string& t : texts) {
      benchmark::DoNotOptimize(encodings::font_text_to_codes(reinterpret_cast<const uint8_t*>(t.data()),
                                                          static_cast<uint32_t>(t.size()), codes.data(),
                                                          viewer::InputFormat::kQel));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(texts)));
}
BENCHMARK(BM_FontTextToCodes_Qel);

void BM_CodesToRomanized(benchmark::State& state) {
  static const std::vector<std::vector<uint8_t>> code_texts = [] {
    std::vector<std::vector<uint8_t>> out;
    for (const std::string& p : paragraphs()) {
      // Allocated at the largest size first, then cut to the count the scanner returns. The
      // capacity is passed in 16 bits, so 3 * size + 2 must stay below 65536, which holds for
      // paragraphs up to 21844 bytes.
      std::vector<uint8_t> codes(3 * p.size() + 2);
      codes.resize(translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(p.data()),
                                                static_cast<uint16_t>(p.size()), static_cast<uint32_t>(p.size()),
                                                codes.data(), static_cast<uint16_t>(codes.size())));
      out.push_back(codes);
    }
    return out;
  }();
  // Here the input is the codes, so the rate counts code bytes and not the Romanized text they
  // came from.
  uint64_t bytes = 0;
  for (const auto& c : code_texts) bytes += c.size();
  // Room for 38400 codes, three for each byte of a 12800-byte paragraph.
  std::vector<char> out(encodings::kRomanizedCharsPerCode * 3 * 12800);
  for (auto _ : state) {
    for (const auto& c : code_texts) {
      benchmark::DoNotOptimize(encodings::codes_to_romanized(c.data(), static_cast<uint32_t>(c.size()), out.data()));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CodesToRomanized);

// One paragraph converted and compared, in the mode given by the argument (0 verse number, 1 at the
// beginning, 2 anywhere, 3 at the end), with a word that some paragraphs hold.
void BM_ParagraphMatch(benchmark::State& state) {
  // Declaration order matters: locals are destroyed in reverse, so the viewer goes before the
  // machine it was built on, and the machine before its host.
  pc::FakeHost host;
  auto machine = pc::make_machine(host, false);
  auto v = std::make_unique<viewer::Viewer>(*machine);
  v->prompt.mode = static_cast<viewer::SearchMode>(state.range(0));
  std::strcpy(v->prompt.search, "thamizh");
  std::strcpy(v->prompt.location, "12.");
  // Runs after the mode and both prompt strings are set, since the viewer is all it is given. It
  // stays outside the loop, so its cost is not timed.
  viewer::prepare_pattern(*v);
  const std::vector<std::string>& texts = paragraphs();
  uint64_t matches = 0;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      // The matcher takes its paragraph from the viewer, so the text is copied in with its closing
      // zero, and that copy is part of the time. The buffer must hold the longest paragraph plus
      // one byte.
      std::memcpy(v->collection.text.data(), t.c_str(), t.size() + 1);
      matches += viewer::paragraph_matches(*v);
    }
  }
  // The sum covers all iterations, so dividing gives matches per pass: 150 over 3 iterations shows
  // as 50. A change in this figure means the matching changed, not just its speed.
  state.counters["matches"] = static_cast<double>(matches) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(texts)));
}
// Both ends are included, giving one run for each of the four modes.
BENCHMARK(BM_ParagraphMatch)->DenseRange(0, 3);

}  // namespace

namespace {

// The progress line the passes draw every 128 paragraphs, on a VGA screen.
void BM_ProgressLine(benchmark::State& state) {
  pc::FakeHost host;
  auto machine = pc::make_machine(host, false);
  render::Display d;
  // Set first because the calls below receive only the display and reach the machine through it.
  d.machine = machine.get();
  d.startup_video_state = render::set_bios_mode(d, 0xFF);
  render::set_up_adapter(d, render::find_keyword(render::kAdapterKeywords, render::kAdapterKeywordsLength, "VGA"));
  render::build_glyph_tables(d.glyphs);
  uint64_t paragraphs = 0;
  char text[viewer::kProgressTextBytes];
  for (auto _ : state) {
    // The numbers move on with each iteration, so the text drawn changes: 128 and 18, then 256 and
    // 36.
    paragraphs += 128;
    viewer::format_progress(text, paragraphs, paragraphs / 7);
    render::draw_text_line(d, text, 0, 456, 14, 1, 255, true);
  }
}
BENCHMARK(BM_ProgressLine)->Unit(benchmark::kMicrosecond);

}  // namespace
