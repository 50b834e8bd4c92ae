// Composer: the examples and edge cases, old style, passages and backslash words, state between calls, bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"

namespace {

// Glyph codes as two-digit hexadecimal bytes, a passage marker as its eight characters.
std::string hex(const std::vector<uint8_t>& glyphs) {
  std::string s;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (!s.empty()) s += ' ';
    const std::string rest(glyphs.begin() + static_cast<std::ptrdiff_t>(i), glyphs.end());
    if (rest.rfind("\\(TAMIL)", 0) == 0 || rest.rfind("\\(ROMAN)", 0) == 0) {
      s += rest.substr(0, 8);
      i += 7;
      continue;
    }
    char h[4];
    std::snprintf(h, sizeof h, "%02X", glyphs[i]);
    s += h;
  }
  return s;
}

std::vector<uint8_t> compose(translit::ComposerState& state, const std::string& codes, bool old_style,
                             uint16_t capacity = 1000) {
  std::vector<uint8_t> out(capacity);
  const uint16_t n = translit::codes_to_glyphs(state, reinterpret_cast<const uint8_t*>(codes.data()),
                                               static_cast<uint16_t>(codes.size()), out.data(), capacity, old_style);
  out.resize(n);
  return out;
}

std::string compose_hex(const std::string& codes, bool old_style = false) {
  translit::ComposerState state;
  return hex(compose(state, codes, old_style));
}

struct ComposeCase {
  const char* codes;
  bool old_style;
  const char* glyphs;
};

class ComposerTable : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposerTable, Compose_Codes_GivesGlyphs) {
  EXPECT_EQ(compose_hex(GetParam().codes, GetParam().old_style), GetParam().glyphs) << GetParam().codes;
}

INSTANTIATE_TEST_SUITE_P(Examples, ComposerTable, testing::Values(
    ComposeCase{"HoRz", false, "6F DE AE"},
    ComposeCase{"JoMv", false, "6D DE F5 6C"},
    ComposeCase{"JoMv", true, "6D DE DB"},
    ComposeCase{"AzApQnGr", false, "AB 4B 66 E4"},
    ComposeCase{"Ay", false, "85 6B 77"},
    ComposeCase{"Ax", false, "A5 6B DE"},
    ComposeCase{"Fx", true, "A5 BC"},
    ComposeCase{"\xB4" "abc\xB3", false, "\\(ROMAN) 61 62 63 \\(TAMIL)"},
    ComposeCase{"\xA1\xA9", false, "6B CB"}));

INSTANTIATE_TEST_SUITE_P(EdgeCases, ComposerTable, testing::Values(
    ComposeCase{"A", false, "6B"},                    // last code of the call: bare
    ComposeCase{"F", true, "71"},                     // a bare consonant never takes an old form
    ComposeCase{"Fw", true, "85 71 DE"},              // no old form for short o
    ComposeCase{"Fo", true, "BC"},
    ComposeCase{"Qx", true, "A5 FC"},
    ComposeCase{"Pv\xB6Pv\xB7Pv", false, "F5 77 DC F5 77"},
    ComposeCase{"\xB3", false, "\\(TAMIL)"},          // a switch to the passage in force still writes its marker
    ComposeCase{"\xB4\xB4", false, "\\(ROMAN) \\(ROMAN)"},
    ComposeCase{"\xB4" "Az\xA1_ \xB6\xB3", false, "\\(ROMAN) 41 7A A1 5F 20 \\(TAMIL)"},
    ComposeCase{"n_ z", false, "9F 5F 20 BE"},
    ComposeCase{"Az", false, "AB"},
    ComposeCase{"o", false, "BF"},
    ComposeCase{"Ao", false, "6B DE"},
    ComposeCase{"y", false, "95 77"},
    ComposeCase{"Am", false, "6B 9C"},
    ComposeCase{"m", false, "6D"},
    ComposeCase{"Xu", false, "A5 78"},
    ComposeCase{"Ep Eq Er Es", false, "54 20 94 20 F4 20 D4"},
    ComposeCase{"\xAA\xAB\xAC\xAD\xAE\xAF\xB0\xB1\xB2", false, "80 8D 76 80 E0 C0 BC FC BB"},
    ComposeCase{"\xA0\xA2\xA3\xA4\xA5\xA6\xA7\xA8", false, "30 75 67 73 F2 F3 65 9F"}));

// Choices made where the composition was left open.
INSTANTIATE_TEST_SUITE_P(Choices, ComposerTable, testing::Values(
    ComposeCase{"AA", false, "6B 6B"},                         // a consonant before a non-vowel code is bare
    ComposeCase{"A n", false, "6B 20 9F"},
    ComposeCase{"\\xyz nIz", false, "\\(ROMAN) 5C 78 79 7A \\(TAMIL) 20 9F B0"},  // a backslash word as typed
    ComposeCase{"\\ab\xB3n", false, "\\(ROMAN) 5C 61 62 \\(TAMIL) 9F"},
    ComposeCase{"\\ab\xB4n", false, "\\(ROMAN) 5C 61 62 6E"},
    ComposeCase{"Hn\xB8Hn\xB5Hn", false, "6F 6F 6F"}));      // 0xB8 and 0xB5 show nothing; the line goes on

TEST(Composer, Scanned_BackslashWordThenTamil_ShowsWordAsTypedAndTamilAfter) {
  const uint8_t text[] = "\\xyz, naan";
  uint8_t codes[40];
  const uint16_t n = translit::romanized_to_codes(text, sizeof text - 1, codes, sizeof codes);
  translit::ComposerState state;
  uint8_t glyphs[80];
  const uint16_t m = translit::codes_to_glyphs(state, codes, n, glyphs, sizeof glyphs, false);
  EXPECT_EQ(hex(std::vector<uint8_t>(glyphs, glyphs + m)), "\\(ROMAN) 5C 78 79 7A \\(TAMIL) 2C 20 6F DE AE");
}

TEST(Composer, RomanPassageAcrossCalls_NextCallStartsWithTheRomanMarker) {
  translit::ComposerState state;
  EXPECT_EQ(hex(compose(state, "\xB4" "ab", false)), "\\(ROMAN) 61 62");
  EXPECT_EQ(hex(compose(state, "cd\xB3n", false)), "\\(ROMAN) 63 64 \\(TAMIL) 9F");
  EXPECT_EQ(hex(compose(state, "n", false)), "9F");
  EXPECT_EQ(hex(compose(state, "\xB4", false)), "\\(ROMAN)");
  translit::set_tamil_passage(state);
  EXPECT_EQ(hex(compose(state, "n", false)), "9F");
}

TEST(Composer, StyleCodes_LastForTheCallOnlyAndAreReported) {
  translit::ComposerState state;
  const uint8_t codes[] = {0xB6, 'R', 'o'};
  uint8_t out[8];
  bool after = false;
  EXPECT_EQ(translit::codes_to_glyphs(state, codes, 3, out, 8, false, &after), 1);
  EXPECT_EQ(out[0], 0xBB);
  EXPECT_TRUE(after);
  EXPECT_EQ(hex(compose(state, "Ro", false)), "6E DE");  // the next call starts with the caller's style
}

// Every capacity gives whole units from the start of the full result and writes nothing past the area.
TEST(Composer, EveryCapacity_WritesWholeUnitsAndNothingBeyond) {
  const std::string codes = "Ay\xB4" "ab\xB3" "Fx\\q nAo";
  translit::ComposerState full_state;
  const std::vector<uint8_t> full = compose(full_state, codes, true);
  for (uint16_t capacity = 0; capacity <= full.size(); ++capacity) {
    std::vector<uint8_t> area(capacity + 8, 0xEE);
    translit::ComposerState state;
    const uint16_t n = translit::codes_to_glyphs(state, reinterpret_cast<const uint8_t*>(codes.data()),
                                                 static_cast<uint16_t>(codes.size()), area.data(), capacity, true);
    ASSERT_LE(n, capacity);
    EXPECT_TRUE(std::equal(area.begin(), area.begin() + n, full.begin())) << capacity;
    for (size_t k = capacity; k < area.size(); ++k) ASSERT_EQ(area[k], 0xEE) << capacity;
    EXPECT_EQ(state.passage, full_state.passage);
    EXPECT_EQ(state.backslash_word, full_state.backslash_word);
  }
  // Cut inside the three glyphs of கௌ (85 6B 77): none of them is written.
  translit::ComposerState state;
  EXPECT_EQ(hex(compose(state, codes, true, 2)), "");
}

}  // namespace
