// A generated corpus of MYLAI-encoded words: decoded, re-encoded as Romanized text and scanned back, the codes
// are the decoder's in nearly all words; the words where they are not are reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/translit/scanner.h"
#include "viewer/font_decode.h"
#include "viewer/romanize.h"

namespace {

// The MYLAI byte of each consonant with its inherent a, [A] to [R].
constexpr char kConsonantBytes[] = "kgcwd]tnpmyrlvzqb[";

// The ways a syllable is drawn around its consonant byte C: the bytes before and after it.
struct Form {
  const char* before;
  const char* after;
};
// before  after
constexpr Form kForms[] = {
    {"",   ""},   {"",  "a"},  {"",  "i"},  {"",  "I"},  {"",  "f"},
    {"e",  ""},   {"E", ""},   {"A", ""},   {"e", "a"},  {"E", "a"},
};

struct Lcg {
  uint64_t state = 7;
  uint32_t next(uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % n;
  }
};

std::string decode(const std::string& bytes) {
  std::vector<uint8_t> codes(2 * bytes.size() + 1);
  uint32_t n = viewer::font_text_to_codes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          static_cast<uint32_t>(bytes.size()), codes.data(),
                                          viewer::InputFormat::kMylai);
  return std::string(reinterpret_cast<const char*>(codes.data()), n);
}

std::string romanize(const std::string& codes) {
  std::vector<char> out(viewer::kRomanizedCharsPerCode * codes.size() + 1);
  uint32_t n = viewer::codes_to_romanized(reinterpret_cast<const uint8_t*>(codes.data()),
                                          static_cast<uint32_t>(codes.size()), out.data());
  return std::string(out.data(), n);
}

std::string scan(const std::string& text) {
  std::vector<uint8_t> codes(3 * text.size() + 2);
  uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text.data()),
                                            static_cast<uint16_t>(text.size()), static_cast<uint32_t>(text.size()),
                                            codes.data(), static_cast<uint16_t>(codes.size() - 1));
  return std::string(reinterpret_cast<const char*>(codes.data()), n);
}

TEST(FontRoundTrip, GeneratedCorpus_ScannedBackAsDecoded) {
  Lcg r;
  int words = 0, same = 0;
  std::string report;
  for (int w = 0; w < 2000; ++w) {
    std::string bytes;
    const uint32_t syllables = 1 + r.next(4);
    for (uint32_t s = 0; s < syllables; ++s) {
      const Form& f = kForms[r.next(sizeof kForms / sizeof kForms[0])];
      bytes += std::string(f.before) + kConsonantBytes[r.next(18)] + f.after;
    }
    const std::string codes = decode(bytes);
    const std::string text = romanize(codes);
    const std::string back = scan(text);
    ++words;
    if (back == codes) {
      ++same;
    } else if (report.size() < 2000) {
      report += bytes + " -> [" + codes + "] \"" + text + "\" -> [" + back + "]\n";
    }
  }
  RecordProperty("words_differing", words - same);
  std::printf("%d of %d words scan back as decoded; differing:\n%s", same, words, report.c_str());
  EXPECT_GE(same * 100, words * 98) << report;
}

}  // namespace
