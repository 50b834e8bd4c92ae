// Font-encoded text decoded, re-encoded as Romanized text and scanned back shows the same Tamil: the Unicode of the
// codes scanned back is the Unicode of the codes decoded, for every word of a generated corpus of MYLAI syllables
// and for any bytes of either encoding. Where the re-encoder had to cut a word, the cut is the break "_" alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/encodings/font_decode.h"
#include "core/encodings/romanize.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"

namespace {

using encodings::Format;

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

std::string decode(const std::string& bytes, Format format) {
  std::vector<uint8_t> codes(encodings::kFontCodesPerByte * bytes.size() + 1);
  uint32_t n = encodings::font_text_to_codes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                             static_cast<uint32_t>(bytes.size()), codes.data(), format);
  return std::string(reinterpret_cast<const char*>(codes.data()), n);
}

std::string romanize(const std::string& codes) {
  std::vector<char> out(encodings::kRomanizedCharsPerCode * codes.size() + 1);
  uint32_t n = encodings::codes_to_romanized(reinterpret_cast<const uint8_t*>(codes.data()),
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

std::string unicode(const std::string& codes) {
  translit::ComposerState state;
  std::string out(translit::kMaxUnicodeBytesPerCode * codes.size() + 1, '\0');
  out.resize(translit::codes_to_unicode(state, reinterpret_cast<const uint8_t*>(codes.data()),
                                        static_cast<uint16_t>(codes.size()), out.data(),
                                        static_cast<uint32_t>(out.size())));
  return out;
}

std::string without_breaks(std::string codes) {
  std::erase(codes, '_');
  return codes;
}

// The report of the texts that do not show the same Tamil after the round trip.
std::string round_trip_failures(const std::vector<std::string>& texts, Format format) {
  std::string report;
  for (const std::string& bytes : texts) {
    const std::string codes = decode(bytes, format);
    const std::string text = romanize(codes);
    const std::string back = scan(text);
    if (unicode(back) != unicode(codes) && report.size() < 2000) {
      report += "[" + codes + "] \"" + text + "\" -> [" + back + "]\n";
    }
  }
  return report;
}

TEST(FontRoundTrip, MylaiSyllables_ShowTheSameTamil_AndKeepTheirCodes) {
  Lcg r;
  std::vector<std::string> words;
  for (int w = 0; w < 2000; ++w) {
    std::string bytes;
    const uint32_t syllables = 1 + r.next(4);
    for (uint32_t s = 0; s < syllables; ++s) {
      const Form& f = kForms[r.next(sizeof kForms / sizeof kForms[0])];
      bytes += std::string(f.before) + kConsonantBytes[r.next(18)] + f.after;
    }
    words.push_back(bytes);
    // Letters decoded from syllables are all spelled: the codes come back, with breaks at most.
    const std::string codes = decode(bytes, Format::kMylai);
    EXPECT_EQ(without_breaks(scan(romanize(codes))), codes) << bytes;
  }
  EXPECT_EQ(round_trip_failures(words, Format::kMylai), "");
}

TEST(FontRoundTrip, AnyBytes_ShowTheSameTamil) {
  for (const Format format : {Format::kMylai, Format::kQel}) {
    Lcg r;
    std::vector<std::string> texts;
    for (int t = 0; t < 3000; ++t) {
      std::string bytes;
      const uint32_t length = 1 + r.next(12);
      for (uint32_t k = 0; k < length; ++k) {
        // Mostly the Tamil range of the encoding, with spaces and some of everything else.
        const uint32_t pick = r.next(10);
        const uint32_t tamil = format == Format::kMylai ? 0x20 + r.next(0x60) : 0x80 + r.next(0x80);
        bytes += static_cast<char>(pick < 7 ? tamil : pick < 8 ? ' ' : r.next(256));
      }
      texts.push_back(bytes);
    }
    EXPECT_EQ(round_trip_failures(texts, format), "") << static_cast<int>(format);
  }
}

}  // namespace
