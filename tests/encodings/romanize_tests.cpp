// Re-encoding of phonetic codes as Romanized Tamil: the worked examples and the spelling edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/romanize.h"

namespace {

std::string romanize(const std::string& codes) {
  std::vector<char> out(viewer::kRomanizedCharsPerCode * codes.size() + 1);
  uint32_t n = viewer::codes_to_romanized(reinterpret_cast<const uint8_t*>(codes.data()),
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
      {"AwDzCnJz",                          "konsam"},          // nasal pair: n, then a soft s
      {" HnRzQp",                           " nanRi"},
      {"RoRz",                              "Nnaan"},
      {"CnCzCn",                            "sachcha"},
      {"\xB4" "abc\xB3 HoRz",               "\\roman abc\\tamil  naan"},
      {"\xAA \xA1",                         "@piLLaiyaar @1"},
      {"nzGr",                              "adhu"},            // aaytham after a vowel writes nothing
      {"AzzAn",                             "kqka"},
      {"AwDzWnJz",                          "koNYjam"},         // nasal before another stop keeps its spelling
      {"CzCn",                              "scha"},
      {"Gn.Gn",                             "tha.tha"},         // a literal makes the next letter hard
      {"nA",                                "ag"},              // the last code sees no pulli after it
      {"nAz",                               "ak"},
      {"\\abc Gn",                          "\\abc tha"},       // a backslash word is copied
      {"\xB7\xAF\xB0",                      "\\new sri@Naa"},
      {"YmXn",                              "ksha"},            // direct glyph codes write nothing
  };
  for (const Case& c : kCases) EXPECT_EQ(romanize(c.codes), c.text) << c.text;
}

}  // namespace
