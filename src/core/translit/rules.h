// The scanner's spelling rules as data: one rule string per rule character "@" (0x40) .. "z" (0x7A), and the
// expansion strings that the expansion codes 0xC0 .. 0xDE of a rule result stand for.
//
// A rule string lists the multi-character sequences that begin with its character, in the order tried, separated
// by commas; after the last comma come the results, one byte each: first the result of the character alone, then
// one per sequence. A rule string without a comma holds only the single-character result.
#pragma once

#include <cstdint>

namespace translit {

constexpr uint8_t kFirstRuleChar = 0x40;  // "@"
constexpr uint8_t kLastRuleChar = 0x7A;   // "z"
constexpr int kRuleCount = kLastRuleChar - kFirstRuleChar + 1;  // 59
constexpr uint8_t kFirstExpansion = 0xC0;
constexpr uint8_t kLastExpansion = 0xDE;
constexpr int kExpansionCount = kLastExpansion - kFirstExpansion + 1;  // 31

extern const char* const kRuleStrings[kRuleCount];
extern const char* const kExpansionStrings[kExpansionCount];

// The result of looking up the text at one place: the result byte (a phonetic code or an expansion code) and the
// number of characters the match covers.
struct RuleMatch {
  uint8_t result;
  uint16_t length;
};

// Tries the rule string of `text[0]` (a rule character) against the text; `readable` bytes may be looked at.
RuleMatch match_rule(const uint8_t* text, uint32_t readable);

}  // namespace translit
