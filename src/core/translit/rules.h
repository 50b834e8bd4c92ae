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

// ---- Copied runs: which bytes a Roman passage or a backslash word copies without a token lookup -----------------
//
// Outside the Tamil passage's transliteration every byte is copied as typed; only a few change what follows. A
// byte without the stop bit of the state in force is copied and changes nothing but, when it is no rule
// character, the "last code a letter" flag (kCopiedNotRule).

constexpr uint8_t kStopsRomanPassage = 0x01;  // a token from this byte may switch to Tamil or start a word
constexpr uint8_t kStopsBackslashWord = 0x02;  // the byte ends the word or switches the passage
constexpr uint8_t kCopiedNotRule = 0x04;       // no rule character

struct CopyStops {
  uint8_t flags[256];
};

// Built from kTokenTable when the program is compiled.
extern const CopyStops kCopyStops;

// ---- The fast table: the token table arranged for the scanner's fast path ----------------------------------------
//
// Every token has an id: a byte's alone token the byte itself, sequence s of kTokenTable 256 + s. What a token
// writes depends on the token before it only through three states, so the codes are kept written out for each:
// one 8-byte load gives all the codes a token writes, pending pulli and word-initial n included, and one 8-byte
// store writes them.

constexpr int kTokenIds = 256 + kMaxSequences;

// What the token before left: kAfterOther (its last code no letter), kAfterLetter, kAfterConsonant (a letter
// below [m]: a pulli is pending).
constexpr uint8_t kAfterOther = 0;
constexpr uint8_t kAfterLetter = 1;
constexpr uint8_t kAfterConsonant = 2;
constexpr int kAfterStates = 3;
constexpr uint8_t kAfterStateMask = 0x03;
constexpr uint8_t kSpecialToken = 0x80;  // in `after`: the Roman escape, or a token whose last code starts a
                                         // backslash word or a Roman passage; the general path scans these

// An entry of `by_pair`: the id, or the index of the sequence group to look further into, and the characters the
// token covers (0 when the group decides).
constexpr uint16_t kPairIdMask = 0x01FF;
constexpr uint16_t kPairLookFurther = 0x0200;  // the first sequence of the group is longer than two characters
constexpr uint16_t kPairSpecial = 0x0400;      // the token is a kSpecialToken
constexpr int kPairStepShift = 12;

// A written-out token: in `codes` bytes 0..6 the codes (zero past the count) and byte 7 the count; in
// `third_dead`, what the last codes before it must be for its first code, the pending pulli, to make a third
// consonant-plus-pulli pair in a row: the pulli two and four places back (the latest code in the top byte, as
// the fast path keeps them), or kNeverThird for a token that writes no pending pulli.
constexpr int kWrittenCountShift = 56;
constexpr uint64_t kDeadPairsMask = 0x00FF00FF00000000ULL;  // the codes two and four places back
constexpr uint64_t kNeverThird = 1;                         // outside kDeadPairsMask: never matches

struct WrittenToken {
  uint64_t codes;
  uint64_t third_dead;
};

// A sequence group that a pair entry looks further into is first resolved by the third character: an entry as in
// `by_pair`, or kPairLookFurther with the group again when a sequence of four or more characters still has to
// be tried. Column 0 stands for every third character from 0x80 (no sequence has 0 or a byte from 0x80 there).
constexpr int kThirdRows = 48;

struct FastTable {
  uint16_t by_pair[256 * 256];              // the token at a place by its first two bytes, as one little-endian
                                            // 16-bit value (second byte x 256 + first byte)
  uint8_t after[kTokenIds];                 // the state a token leaves, and kSpecialToken
  WrittenToken written[kTokenIds][4];       // the codes a token writes after each of the kAfterStates states
  uint8_t third_row[kMaxGroups];            // a look-further group's row in `by_third`
  uint16_t by_third[kThirdRows][128];       // the token by the third character
};

// Built from kTokenTable when the program is compiled.
extern const FastTable kFastTable;

}  // namespace translit
