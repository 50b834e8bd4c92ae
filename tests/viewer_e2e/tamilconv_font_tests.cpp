// tamilconv over font-encoded files: words of the MYLAI and bilingual encodings to Unicode Tamil and to
// Romanized Tamil, and the Romanized text back to the same Unicode; each paragraph decoded on its own.
#include <gtest/gtest.h>

#include <string>

#include "viewer_e2e/velormi_run.h"

#ifdef TAMILCONV_PATH

namespace {

std::string tamilconv(const std::vector<std::string>& args, const std::string& input) {
  host_test::Outcome run = host_test::run_program(TAMILCONV_PATH, args, input);
  EXPECT_EQ(run.code, 0) << run.err;
  return run.out;
}

TEST(TamilconvFonts, Words_BothWaysOfTheRoundTrip) {
  struct Case {
    const char* from;
    std::string bytes;
    std::string unicode;
    std::string romanized;
  };
  const Case kCases[] = {
      // from   bytes                                  Unicode                       Romanized
      {"myl",   "nIrf",                                "நீர்",                        "neer"},
      {"myl",   "vID",                                 "வீடு",                        "veedu"},
      {"myl",   "kIzf",                                "கீழ்",                        "keezh"},
      {"myl",   "ki",                                  "கி",                          "ki"},
      {"myl",   "evqfqmf",                             "வெள்ளம்",                     "veLLam"},
      {"myl",   "evqfAq",                              "வெள்ளை",                      "veLLai"},
      {"myl",   "ekQtfti",                             "கெளுத்தி",                    "keLuththi"},
      {"myl",   "ekq",                                 "கௌ",                          "kow"},
      {"myl",   "oq",                                  "ஔ",                           "ow"},
      {"qel",   "\xBC\xAE\xB0\xD9\xB0\xAA\xD9",        "வெள்ளம்",                     "veLLam"},
      {"qel",   "\xFC\xB0",                            "ஔ",                           "ow"},
      {"qel",   "\xBC\xA1\xDF",                        "கொ",                          "ko"},
  };
  for (const Case& c : kCases) {
    const std::string from = std::string("--from=") + c.from;
    EXPECT_EQ(tamilconv({from, "--to=unicode", "-"}, c.bytes + "\r\n"), c.unicode + "\r\n") << c.romanized;
    const std::string romanized = tamilconv({from, "--to=romanized", "-"}, c.bytes + "\r\n");
    EXPECT_EQ(romanized, c.romanized + "\r\n");
    EXPECT_EQ(tamilconv({"--from=romanized", "-"}, romanized), c.unicode + "\r\n") << c.romanized;
  }
}

TEST(TamilconvFonts, PrefixSignNeverCrossesAParagraph_AndTheExtensionChoosesTheDecoder) {
  host_test::TestFolder folder;
  // A lone e sign ends the first paragraph; the next paragraph's k keeps its inherent a.
  host_test::write_file("T.myl", "ke\r\n\r\nk\r\n");
  EXPECT_EQ(tamilconv({"--to=romanized", "T.myl"}, ""), "ka\r\n\r\nka\r\n");
  EXPECT_EQ(tamilconv({"T.myl"}, ""), "க\r\n\r\nக\r\n");
  EXPECT_EQ(tamilconv({"--to=codes", "T.myl"}, ""), "[An]\r\n\r\n[An]\r\n");
}

}  // namespace

#endif
