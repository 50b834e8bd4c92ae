// The Tamil help text: its 65 lines fit the narrowest screen, and its transliteration table is true to the
// scanner: every spelling listed for a letter gives the same codes as the letter's principal spelling, and every
// consonant and vowel of the scanner has its entry.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/render/display.h"
#include "core/render/glyph_tables.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "editor/texts.h"

namespace {

std::vector<std::string> help_lines() {
  std::vector<std::string> lines;
  std::stringstream in(editor::kTamilHelpText);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string codes_of(const std::string& romanized) {
  uint8_t codes[256];
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(romanized.c_str()),
                                                  static_cast<uint16_t>(romanized.size()), codes, sizeof codes);
  return std::string(reinterpret_cast<char*>(codes), n);
}

}  // namespace

TEST(HelpText, SixtyFiveLines_EachFitsA640PixelScreen) {
  const auto lines = help_lines();
  EXPECT_EQ(lines.size(), 65u);
  auto d = std::make_unique<render::Display>();
  render::build_glyph_tables(d->glyphs);
  for (const std::string& line : lines) {
    const std::string codes = codes_of(line);
    uint8_t glyphs[1024];
    translit::ComposerState state;
    const uint16_t m = translit::codes_to_glyphs(state, reinterpret_cast<const uint8_t*>(codes.data()),
                                                 static_cast<uint16_t>(codes.size()), glyphs, sizeof glyphs - 1,
                                                 false);
    glyphs[m] = 0;
    const uint16_t width = render::layout_glyphs(*d, glyphs, render::kNoCursor, render::Font::kTamil, true);
    EXPECT_LE(width, 640) << line;
  }
}

TEST(HelpText, TransliterationTable_TrueToScanner) {
  const std::regex entry(R"(([^=,\s\\][^=,\s]*)=\\et([^\\]*)\\bt)");
  std::set<char> letters;  // consonant and vowel codes that have an entry
  int entries = 0;
  for (const std::string& line : help_lines()) {
    for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it) {
      const std::string principal = (*it)[1];
      if (principal.find("...") != std::string::npos) continue;  // the numerals, given as a range
      const std::string expected = codes_of(principal);
      std::stringstream spellings((*it)[2].str());
      for (std::string spelling; std::getline(spellings, spelling, ',');) {
        EXPECT_EQ(codes_of(spelling), expected) << spelling << " listed for " << principal;
      }
      for (char c : expected) letters.insert(c);
      ++entries;
    }
  }
  EXPECT_GT(entries, 40);
  for (char c = 'A'; c <= 'X'; ++c) EXPECT_TRUE(letters.count(c)) << "consonant code " << c;
  for (char c = 'n'; c <= 'z'; ++c) EXPECT_TRUE(letters.count(c)) << "vowel code " << c;
}
