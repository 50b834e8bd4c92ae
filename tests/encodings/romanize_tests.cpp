// Re-encoding of phonetic codes as Romanized Tamil: the worked examples and the spelling edge cases, and the
// spellings that are cut with a break because the scanner would read the letters as others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encodings/romanize.h"

namespace {

std::string romanize(const std::string& codes) {
  std::vector<char> out(encodings::kRomanizedCharsPerCode * codes.size() + 1);
  uint32_t n = encodings::codes_to_romanized(reinterpret_cast<const uint8_t*>(codes.data()),
                                          static_cast<uint32_t>(codes.size()), out.data());
  return std::string(out.data(), n);
}

TEST(Romanize, Cases_SpellAsTheScannerReadsBack) {
  struct Case {
    std::string codes, text;
  };
  const Case kCases[] = {
      // codes                              text
      {"HoRz",                              "naan"},
      {"NoOvIz InOnJz",                     "vaazhaip pazham"},
      {"pBzAu",                             "ingE"},
      {"GnJpOz",                            "thamizh"},
      {"IoLzGzGoRz",                        "paarththaan"},
      {"AwDzCnJz",                          "koncham"},         // nasal pair ஞ்ச: "nch" ("ns" reads ன்ச)
      {" HnRzQp",                           " nanRi"},
      {"RoRz",                              "Nnaan"},
      {"CnCzCn",                            "sachcha"},
      {"\xB4" "abc\xB3 HoRz",               "\\etabc\\bt naan"},  // switches as short commands, no space added
      {"\xAA \xA1",                         "@piLLaiyaar @1"},
      {"nzGr",                              "aqdhu"},           // the aaytham after a vowel is "q"
      {"AzzAn",                             "k_qka"},           // aaytham after a dead consonant: a break first
      {"AwDzWnJz",                          "koNYjam"},         // nasal before another stop keeps its spelling
      {"CzCn",                              "scha"},
      {"Gn.Gn",                             "tha.tha"},         // a literal makes the next letter hard
      {"nA",                                "aga"},             // a consonant without a vowel code is drawn with a
      {"nAz",                               "ak"},
      {"\\abc Gn",                          "\\abc tha"},       // a backslash word is copied
      {"\xB7\xAF\xB0",                      "\\newsri@Naa"},
      {"IpRzArJz",                          "pin_kum"},         // ன்க: "nk" would read as ங்க
      {"ApLoRz",                            "ki_raan"},         // "kiraan" would read as கிறான்
      {"LzAzAzTq",                          "rk_k_shee"},       // a third dead consonant in a row: cut off, or dropped
      {"nLzAnPz",                           "argaL"},           // ர்க alone: soft, "rk" would double it
      {"IpRzQn",                            "pinRa"},
      {"RzQn",                              "NnRa"},            // ன்ற at a word's start: "nR" would read ந்ற
      {"YmXn",                              "yimaksha"},        // direct glyph codes as the letters they show
  };
  for (const Case& c : kCases) EXPECT_EQ(romanize(c.codes), c.text) << c.text;
}

}  // namespace
