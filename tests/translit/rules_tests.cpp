// The rule strings as data: every string is well formed, and the backslash rule holds every command.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/translit/codes.h"
#include "core/translit/rules.h"

namespace {

struct ParsedRule {
  std::vector<std::string_view> sequences;
  std::string_view results;
};

ParsedRule parse(std::string_view rule) {
  ParsedRule parsed;
  const size_t last = rule.rfind(',');
  if (last == std::string_view::npos) return {{}, rule};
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
    ASSERT_NE(translit::kRuleStrings[i], nullptr) << rule_char;
    const ParsedRule rule = parse(translit::kRuleStrings[i]);
    EXPECT_EQ(rule.results.size(), rule.sequences.size() + 1) << rule_char;
    EXPECT_LE(rule.sequences.size(), 20u) << rule_char;
    for (size_t s = 0; s < rule.sequences.size(); ++s) {
      EXPECT_GE(rule.sequences[s].size(), 2u) << rule_char;
      EXPECT_EQ(rule.sequences[s][0], rule_char) << rule.sequences[s];
      EXPECT_LE(rule.sequences[s].size(), 11u) << rule.sequences[s];
      // The first match in order must also be the longest: no sequence is a prefix of a later one.
      for (size_t later = s + 1; later < rule.sequences.size(); ++later) {
        EXPECT_FALSE(rule.sequences[later].substr(0, rule.sequences[s].size()) == rule.sequences[s])
            << rule.sequences[s] << " hides " << rule.sequences[later];
      }
    }
  }
}

TEST(Rules, ExpansionStrings_HoldOnlyPhoneticLetterCodes) {
  for (int i = 0; i < translit::kExpansionCount; ++i) {
    const std::string_view expansion = translit::kExpansionStrings[i];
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
    EXPECT_EQ(match.length, std::string_view(command.spelling).size()) << command.spelling;
  }
}

TEST(Rules, SequencePastTheReadableBytes_DoesNotMatch) {
  const uint8_t text[] = {'k', 's', 'h'};
  EXPECT_EQ(translit::match_rule(text, 3).result, 'X');
  EXPECT_EQ(translit::match_rule(text, 3).length, 3);
  EXPECT_EQ(translit::match_rule(text, 1).result, 'A');
  EXPECT_EQ(translit::match_rule(text, 1).length, 1);
}

}  // namespace
