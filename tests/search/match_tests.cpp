// The pattern made from a converted search string, and the four modes' comparisons over phonetic codes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/search/match.h"

namespace {

using search::SearchMode;

std::string pattern_of(const std::string& codes, SearchMode mode = SearchMode::kAnywhere) {
  search::CodeSpan p = search::search_pattern(reinterpret_cast<const uint8_t*>(codes.data()), codes.size(), mode);
  return std::string(reinterpret_cast<const char*>(p.codes), p.count);
}

TEST(SearchPattern, Cases_DropFinalPulliAndTrimPassageSwitches) {
  struct Case {
    std::string codes, pattern;
  };
  const Case kCases[] = {
      {"AnMz", "AnM"},                          // ends in a consonant: the pulli goes
      {"AnMz ", "AnMz"},                        // a trailing blank keeps it
      {"Az", "Az"},                             // two codes only: kept
      {"Anz", "Anz"},                           // aaytham after a vowel: kept
      {"  \xB4 abc \xB3  ", "abc"},             // \et words \bt become the bare Roman letters
      {"\xB4\xB4" "abc", "\xB4" "abc"},         // only one switch is trimmed
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(pattern_of(c.codes), c.pattern) << c.codes;
    EXPECT_EQ(pattern_of(c.codes, SearchMode::kBeginning), c.pattern) << c.codes;
  }
}

TEST(SearchPattern, AtEnd_KeepsTheFinalPulliSoAConsonantEndingCanMatch) {
  const std::string codes = "HoRz";  // naan
  EXPECT_EQ(pattern_of(codes, SearchMode::kAtEnd), "HoRz");
  const std::string paragraph = "IwIp HoRz.\r\n";
  search::CodeSpan p = search::search_pattern(reinterpret_cast<const uint8_t*>(codes.data()), codes.size(),
                                              SearchMode::kAtEnd);
  EXPECT_TRUE(search::codes_match(SearchMode::kAtEnd,
                                  {reinterpret_cast<const uint8_t*>(paragraph.data()), paragraph.size()}, p));
}

bool match(SearchMode mode, const std::string& paragraph, const std::string& pattern) {
  return search::codes_match(mode,
                             {reinterpret_cast<const uint8_t*>(paragraph.data()), paragraph.size()},
                             {reinterpret_cast<const uint8_t*>(pattern.data()), pattern.size()});
}

TEST(CodesMatch, Modes_MatchWhereTheyShould) {
  struct Case {
    SearchMode mode;
    std::string paragraph, pattern;
    bool matches;
  };
  const Case kCases[] = {
      {SearchMode::kBeginning, "12. (AnMz) Io\r\n", "AnM", true},   // leading digits, punctuation skipped
      {SearchMode::kBeginning, "Io AnMz\r\n", "AnM", false},
      {SearchMode::kBeginning, "12 \r\n", "", true},                 // empty pattern: every paragraph
      {SearchMode::kBeginning, "12 \r\n", "A", false},               // no letter: nothing follows
      {SearchMode::kAnywhere, "Io AnMz\r\n", "AnM", true},
      {SearchMode::kAnywhere, "Io AnMz\r\n", "AnMo", false},
      {SearchMode::kAnywhere, "\r\n", "", true},                     // empty pattern: any non-empty paragraph
      {SearchMode::kAnywhere, "", "", false},
      {SearchMode::kAtEnd, "Io AnMz.\r\n 12\r\n", "AnMz", true},     // trailing non-letters ignored
      {SearchMode::kAtEnd, "Io AnMz.\r\n", "Io", false},
      {SearchMode::kAtEnd, "Mz", "AnMz", false},                     // fewer codes than the pattern
      {SearchMode::kAtEnd, "", "", true},
      {SearchMode::kNumber, "3.2.1 Io\r\n", "3.2.1", true},
      {SearchMode::kNumber, "3.2 Io\r\n", "3.2.1", false},
      {SearchMode::kNumber, "x", "", true},
      {SearchMode::kNumber, "", "", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(match(c.mode, c.paragraph, c.pattern), c.matches)
        << static_cast<int>(c.mode) << " [" << c.paragraph << "] [" << c.pattern << "]";
  }
}

// The search anywhere agrees with memmem on texts and patterns of a small alphabet, where partial matches,
// overlaps and matches at either end abound.
TEST(CodesMatch, Anywhere_AgreesWithMemmem) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 80, 'a');
    std::string pattern(random() % 9, 'a');
    for (char& c : text) c = static_cast<char>('a' + random() % 3);
    for (char& c : pattern) c = static_cast<char>('a' + random() % 3);
    const bool expected = !text.empty() && (pattern.empty() || memmem(text.data(), text.size(), pattern.data(),
                                                                       pattern.size()) != nullptr);
    ASSERT_EQ(match(SearchMode::kAnywhere, text, pattern), expected) << "[" << text << "] [" << pattern << "]";
  }
}

}  // namespace
