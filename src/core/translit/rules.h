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
// A walk over the rule string itself: the plain form of the lookup, which the token table below must agree with.
RuleMatch match_rule(const uint8_t* text, uint32_t readable);

// ---- The token table: the same rules, arranged at compile time for a lookup by the first two characters ----------

constexpr int kMaxTokenCodes = 6;  // the longest expansion string, [ApQnGr]
constexpr int kMaxSequenceChars = 11;

// What the text at one place becomes: the characters consumed and the phonetic codes written for them, with an
// expansion code already replaced by its expansion string. Any byte that is not a rule character is a token of
// its own, its code the byte itself.
struct Token {
  uint8_t length;                // characters covered
  uint8_t count;                 // codes in `codes`
  uint8_t codes[kMaxTokenCodes];
};

// A sequence of the rule strings with its token; `chars` holds all its characters.
struct TokenSequence {
  uint8_t chars[kMaxSequenceChars];
  Token token;
};

// The sequences that begin with the same two characters, in the order the rule string tries them.
struct SequenceGroup {
  uint8_t first;  // index into TokenTable::sequences
  uint8_t count;
};

constexpr int kMaxSequences = 160;
constexpr int kMaxGroups = 255;

struct TokenTable {
  Token alone[256];                       // every byte read alone: a rule character's alone result, else itself
  uint8_t group[kRuleCount][128];         // rule character x second character: 0, or 1 + index into `groups`
  SequenceGroup groups[kMaxGroups];
  TokenSequence sequences[kMaxSequences];
};

// Built from kRuleStrings and kExpansionStrings when the program is compiled.
extern const TokenTable kTokenTable;

// The token at `text` (at least one byte; `readable` bytes may be looked at): the first sequence of the rule
// string that matches, else the character alone. The same answer as match_rule with its expansion written out.
inline const Token& find_token(const TokenTable& table, const uint8_t* text, uint32_t readable) {
  const uint8_t c0 = text[0];
  const uint32_t rule = static_cast<uint32_t>(c0) - kFirstRuleChar;
  if (rule < kRuleCount && readable >= 2 && text[1] < 128) {
    const uint8_t g = table.group[rule][text[1]];
    if (g != 0) {
      const SequenceGroup& group = table.groups[g - 1];
      for (int s = group.first; s < group.first + group.count; ++s) {
        const TokenSequence& sequence = table.sequences[s];
        const uint32_t length = sequence.token.length;
        if (length > readable) continue;
        uint32_t k = 2;
        while (k < length && text[k] == sequence.chars[k]) ++k;
        if (k == length) return sequence.token;
      }
    }
  }
  return table.alone[c0];
}

}  // namespace translit
