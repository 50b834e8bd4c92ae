// The rule strings as data: every string is well formed, and the backslash rule holds every command.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/translit/codes.h"
#include "core/translit/rules.h"

namespace {

// One rule string split at its commas: the sequences in their order, then the field after the last
// comma, which holds one result per sequence plus one for the character by itself. The members are
// views into the rule string, not copies, so that string must outlive them.
struct ParsedRule {
  std::vector<std::string_view> sequences;
  std::string_view results;
};

// Finds the last comma first, so whatever stands behind it is the results, then cuts the part
// before it at each comma. "kab,kc,XYZ" gives the sequences "kab" and "kc" and the results "XYZ".
// A rule with no comma has no sequences, and the whole string is its results.
ParsedRule parse(std::string_view rule) {
  ParsedRule parsed;
  const size_t last = rule.rfind(',');
  if (last == std::string_view::npos) return {{}, rule};
  // The comma at last also ends the final sequence, so find cannot fail while start is below last;
  // after that sequence start becomes last + 1 and the loop stops.
  for (size_t start = 0; start < last;) {
    const size_t end = rule.find(',', start);
    parsed.sequences.push_back(rule.substr(start, end - start));
    start = end + 1;
  }
  parsed.results = rule.substr(last + 1);
  return parsed;
}

TEST(Rules, EveryRuleString_IsWellFormed) {
  for (int i = 0; i < translit::kRuleCount; ++i) {
    const char rule_char = static_cast<char>(translit::kFirstRuleChar + i);
    // Fatal, unlike the checks below: building a string_view from a null pointer in the parse call
    // would be undefined.
    ASSERT_NE(translit::kRuleStrings[i], nullptr) << rule_char;
    const ParsedRule rule = parse(translit::kRuleStrings[i]);
    // Two sequences need three results, and a rule without sequences needs exactly one.
    EXPECT_EQ(rule.results.size(), rule.sequences.size() + 1) << rule_char;
    EXPECT_LE(rule.sequences.size(), 20u) << rule_char;
    for (size_t s = 0; s < rule.sequences.size(); ++s) {
      // A sequence of one character would duplicate the result for the character alone.
      EXPECT_GE(rule.sequences[s].size(), 2u) << rule_char;
      EXPECT_EQ(rule.sequences[s][0], rule_char) << rule.sequences[s];
      // The longest spelling in kSequences, "@piLLaiyaar", has exactly 11 characters.
      EXPECT_LE(rule.sequences[s].size(), 11u) << rule.sequences[s];
      // The first match in order must also be the longest: no sequence is a prefix of a later one.
      for (size_t later = s + 1; later < rule.sequences.size(); ++later) {
        // With "nyc" listed before "nych", the longer one could never match. substr stops at the
        // end of a shorter later sequence, which then compares unequal; an exact duplicate is
        // reported too.
        EXPECT_FALSE(rule.sequences[later].substr(0, rule.sequences[s].size()) == rule.sequences[s])
            << rule.sequences[s] << " hides " << rule.sequences[later];
      }
    }
  }
}

TEST(Rules, ExpansionStrings_HoldOnlyPhoneticLetterCodes) {
  for (int i = 0; i < translit::kExpansionCount; ++i) {
    const std::string_view expansion = translit::kExpansionStrings[i];
    // A result of one code is stored directly in the rule, as 'X' for "ksh" is; expansions are for
    // two codes or more.
    EXPECT_GE(expansion.size(), 2u) << i;
    for (char c : expansion) EXPECT_TRUE(translit::is_letter(static_cast<uint8_t>(c))) << i;
  }
}

TEST(Rules, BackslashRule_MatchesEveryCommandToItsCode) {
  for (const translit::Command& command : translit::kCommands) {
    const std::string text = std::string(command.spelling) + " ";
    const translit::RuleMatch match =
        translit::match_rule(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(match.result, command.code) << command.spelling;
    // The appended space counts as readable, so this also shows that the match ends with the
    // command and does not take the space.
    EXPECT_EQ(match.length, std::string_view(command.spelling).size()) << command.spelling;
  }
}

TEST(Rules, SequencePastTheReadableBytes_DoesNotMatch) {
  // No terminating zero follows, so only the readable count can bound the match.
  const uint8_t text[] = {'k', 's', 'h'};
  EXPECT_EQ(translit::match_rule(text, 3).result, 'X');
  EXPECT_EQ(translit::match_rule(text, 3).length, 3);
  // The "sh" is still in memory but lies outside the count, so both "ksh" and "ks" are refused and
  // the result for k alone remains.
  EXPECT_EQ(translit::match_rule(text, 1).result, 'A');
  EXPECT_EQ(translit::match_rule(text, 1).length, 1);
}

// The spelling table, written out independently of the rule strings: each sequence, and each rule character
// alone, with the phonetic codes it yields (expansions written in full). A changed or lost rule shows here.
struct Spelling {
  const char* text;
  // Zero-terminated, one char per code: "ei" yields the three codes t, K and z.
  const char* codes;
};

// Row order has no effect, since each spelling is matched in its own text. A sequence newly added
// to the rules is covered only once it has a row here.
const Spelling kSequences[] = {
    {"@piLLaiyaar", "\xAA"}, {"@maadham", "\xAB"}, {"@varudam", "\xAC"}, {"@mElpadi", "\xAD"}, {"@Om", "\xAE"},
    {"@OM", "\xAE"}, {"@s", "S"}, {"@Naa", "\xB0"}, {"@Raa", "\xB1"}, {"@naa", "\xB2"}, {"@0", "\xA0"},
    {"@1", "\xA1"}, {"@2", "\xA2"}, {"@3", "\xA3"}, {"@4", "\xA4"}, {"@5", "\xA5"}, {"@6", "\xA6"}, {"@7", "\xA7"},
    {"@8", "\xA8"}, {"@9", "\xA9"}, {"Ch", "C"}, {"CH", "C"}, {"Dh", "G"}, {"DH", "G"}, {"EE", "q"}, {"Ksh", "X"},
    {"Ks", "X"}, {"Lh", "O"}, {"NG", "B"}, {"NY", "D"}, {"Nn", "R"}, {"OO", "s"}, {"OW", "y"}, {"Ph", "zI"},
    {"Shri", "\xAF"}, {"Sri", "\xAF"}, {"SHRI", "\xAF"}, {"SRI", "\xAF"}, {"Sh", "T"}, {"SH", "T"}, {"Th", "G"},
    {"TH", "G"}, {"Zh", "P"}, {"\\(TAMIL)", "\xB3"}, {"\\(TAMIL20)", "\xB3"}, {"\\Tamil", "\xB3"},
    {"\\tamil", "\xB3"}, {"\\bt", "\xB3"}, {"\\(ROMAN)", "\xB4"}, {"\\(ROMAN20)", "\xB4"}, {"\\roman", "\xB4"},
    {"\\endtamil", "\xB4"}, {"\\et", "\xB4"}, {"\\rm", "\xB5"}, {"\\old", "\xB6"}, {"\\OLD", "\xB6"},
    {"\\new", "\xB7"}, {"\\NEW", "\xB7"}, {"\\grantham", "\xB8"}, {"\\GRANTHAM", "\xB8"}, {"aa", "o"}, {"ae", "u"},
    {"ai", "v"}, {"ao", "y"}, {"au", "y"}, {"ch", "C"}, {"dh", "G"}, {"ea", "u"}, {"ee", "q"}, {"ei", "tKz"},
    {"eo", "pKw"}, {"eu", "pKr"}, {"giraan", "ApQoR"}, {"giraaL", "ApQoP"}, {"giraar", "ApQoL"},
    {"giradhu", "ApQnGr"}, {"girEn", "ApQuR"}, {"giraay", "ApQoK"}, {"ia", "pKn"}, {"ie", "q"}, {"ii", "q"},
    {"io", "pKw"}, {"iu", "pKr"}, {"ksh", "X"}, {"ks", "X"}, {"kiraan", "ApQoR"}, {"kiraaL", "ApQoP"},
    {"kiraar", "ApQoL"}, {"kiradhu", "ApQnGr"}, {"kirEn", "ApQuR"}, {"kiraay", "ApQoK"}, {"lh", "O"}, {"n^", "H"},
    {"ndr", "RzQ"}, {"ngg", "BzA"}, {"ngk", "BzA"}, {"nych", "DzC"}, {"nyc", "DzC"}, {"nyj", "DzW"},
    {"nng", "BzB"}, {"ngng", "BzB"}, {"nth", "HzG"}, {"ndh", "HzG"}, {"nN", "H"}, {"ng", "BzA"}, {"nk", "BzA"},
    {"nch", "DzC"}, {"nc", "DzC"}, {"nj", "DzW"}, {"nd", "FzE"}, {"nt", "FzE"}, {"nr", "RzQ"}, {"oo", "s"},
    {"ow", "y"}, {"ph", "zI"}, {"rkk", "LzAzA"}, {"rk", "LzAzA"}, {"rchch", "LzCzC"}, {"rch", "LzCzC"},
    {"rcc", "LzCzC"}, {"rc", "LzCzC"}, {"rthth", "LzGzG"}, {"rth", "LzGzG"}, {"rtth", "LzGzG"}, {"rtt", "LzEzE"},
    {"rt", "LzEzE"}, {"rpp", "LzIzI"}, {"rp", "LzIzI"}, {"shri", "\xAF"}, {"sri", "\xAF"}, {"sree", "\xAF"},
    {"sh", "T"}, {"tth", "GzG"}, {"th", "G"}, {"tr", "QzQ"}, {"ua", "rNn"}, {"ue", "rNt"}, {"ui", "rKp"},
    {"uo", "rNw"}, {"uu", "s"}, {"zh", "O"},
};

// Runs from '@' to 'z' in character order without a gap. The punctuation characters yield
// themselves, and one character can still give two codes, as f does with "zI".
const Spelling kAlone[] = {
    {"@", "@"}, {"A", "o"}, {"B", "I"}, {"C", "C"}, {"D", "E"}, {"E", "u"}, {"F", "zI"}, {"G", "A"}, {"H", "V"},
    {"I", "q"}, {"J", "W"}, {"K", "A"}, {"L", "P"}, {"M", "J"}, {"N", "F"}, {"O", "x"}, {"P", "I"}, {"Q", "z"},
    {"R", "Q"}, {"S", "U"}, {"T", "E"}, {"U", "s"}, {"V", "N"}, {"W", "N"}, {"X", "X"}, {"Y", "K"}, {"Z", "P"},
    {"[", "["}, {"\\", "\\"}, {"]", "]"}, {"^", "^"}, {"_", "_"}, {"`", "`"}, {"a", "n"}, {"b", "I"},
    {"c", "C"}, {"d", "E"}, {"e", "t"}, {"f", "zI"}, {"g", "A"}, {"h", "A"}, {"i", "p"}, {"j", "W"}, {"k", "A"},
    {"l", "M"}, {"m", "J"}, {"n", "R"}, {"o", "w"}, {"p", "I"}, {"q", "z"}, {"r", "L"}, {"s", "C"}, {"t", "E"},
    {"u", "r"}, {"v", "N"}, {"w", "N"}, {"x", "X"}, {"y", "K"}, {"z", "O"},
};

TEST(Rules, EverySequenceAndCharacterAlone_YieldsItsCodes) {
  auto check = [](const Spelling& s) {
    const std::string text = std::string(s.text) + " ";  // a space after it: no longer sequence can match
    const translit::RuleMatch m =
        translit::match_rule(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    std::string codes(1, static_cast<char>(m.result));
    // A result in this range is not a code itself but a position in kExpansionStrings, counted
    // from kFirstExpansion; any other result is the single code already in the string.
    if (m.result >= translit::kFirstExpansion && m.result <= translit::kLastExpansion)
      codes = translit::kExpansionStrings[m.result - translit::kFirstExpansion];
    EXPECT_EQ(codes, s.codes) << s.text;
    // The length counts characters consumed, not codes produced: "ei" has length 2 although it
    // gives three codes.
    EXPECT_EQ(m.length, std::string_view(s.text).size()) << s.text;
  };
  // The checks inside are non-fatal, so one run reports every row that differs.
  for (const Spelling& s : kSequences) check(s);
  for (const Spelling& s : kAlone) check(s);
}

}  // namespace
