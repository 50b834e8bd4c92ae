// The Tamil help text: its 65 lines fit the narrowest screen, and its transliteration table is true to the
// scanner: every spelling listed for a letter gives the same codes as the letter's principal spelling, and every
// consonant and vowel of the scanner has its entry.
#include <gtest/gtest.h>

#include <map>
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

// The entries of the transliteration table: principal spelling and the spellings listed in \et ... \bt.
// The numerals, given as a range, are left out.
struct Entry {
  std::string principal;
  std::vector<std::string> spellings;
};

std::vector<Entry> table_entries() {
  const std::regex entry(R"(([^=,\s\\][^=,\s]*)=\\et([^\\]*)\\bt)");
  std::vector<Entry> entries;
  for (const std::string& line : help_lines()) {
    for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it) {
      Entry e{(*it)[1], {}};
      if (e.principal.find("...") != std::string::npos) continue;
      std::stringstream spellings((*it)[2].str());
      for (std::string spelling; std::getline(spellings, spelling, ',');) e.spellings.push_back(spelling);
      entries.push_back(e);
    }
  }
  return entries;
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
  std::set<char> letters;  // consonant and vowel codes that have an entry
  const std::vector<Entry> entries = table_entries();
  for (const Entry& e : entries) {
    const std::string expected = codes_of(e.principal);
    for (const std::string& spelling : e.spellings) {
      EXPECT_EQ(codes_of(spelling), expected) << spelling << " listed for " << e.principal;
    }
    for (char c : expected) letters.insert(c);
  }
  EXPECT_GT(entries.size(), 40u);
  for (char c = 'A'; c <= 'X'; ++c) EXPECT_TRUE(letters.count(c)) << "consonant code " << c;
  for (char c = 'n'; c <= 'z'; ++c) EXPECT_TRUE(letters.count(c)) << "vowel code " << c;
}

// Every spelling of up to three letters that the scanner reads as one of the table's letters is listed with it.
// Left out: q and Q, which write the pulli sign and so only repeat or join letters (kq is k, qp is f), and a
// lone n, which is the dental letter only at a word's start.
TEST(HelpText, TransliterationTable_ListsEverySpellingTheScannerAccepts) {
  std::map<std::string, std::string> principal_of;  // codes -> principal spelling
  std::map<std::string, std::set<std::string>> listed;
  for (const Entry& e : table_entries()) {
    const std::string codes = codes_of(e.principal);
    principal_of[codes] = e.principal;
    listed[codes].insert(e.spellings.begin(), e.spellings.end());
  }
  const std::string letters = "abcdefghijklmnoprstuvwxyzABCDEFGHIJKLMNOPRSTUVWXYZ^";
  std::vector<std::string> shorter = {""};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::string> spellings;
    for (const std::string& s : shorter) {
      for (char c : letters) spellings.push_back(s + c);
    }
    for (const std::string& s : spellings) {
      if (s == "n") continue;
      const std::string codes = codes_of(s);
      const auto found = principal_of.find(codes);
      if (found != principal_of.end()) {
        EXPECT_TRUE(listed[codes].count(s)) << s << " is " << found->second;
      }
    }
    shorter = spellings;
  }
}
