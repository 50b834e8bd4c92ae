// The rule strings and expansion strings, and the lookup that walks a rule string. The backslash rule string is
// built from the command table of codes.h, so the commands are spelled in one place only.
#include "core/translit/rules.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "core/translit/codes.h"

namespace translit {
namespace {

// "\(TAMIL),\(TAMIL20),...,\GRANTHAM," then the backslash alone, then each command's code.
constexpr std::size_t backslash_rule_size() {
  std::size_t size = 1 + std::size(kCommands) + 1;  // alone result, one result per command, terminating zero
  for (const Command& command : kCommands) size += std::string_view(command.spelling).size() + 1;
  return size;
}

constexpr std::array<char, backslash_rule_size()> build_backslash_rule() {
  std::array<char, backslash_rule_size()> rule{};
  std::size_t at = 0;
  for (const Command& command : kCommands) {
    for (char c : std::string_view(command.spelling)) rule[at++] = c;
    rule[at++] = ',';
  }
  rule[at++] = static_cast<char>(kBackslash);
  for (const Command& command : kCommands) rule[at++] = static_cast<char>(command.code);
  rule[at] = '\0';
  return rule;
}

constexpr std::array<char, backslash_rule_size()> kBackslashRule = build_backslash_rule();

}  // namespace

// Results are written as escapes where they are not printable; a literal break ("" "") keeps an escape from
// swallowing a following hexadecimal digit.
constexpr const char* const kRuleStrings[kRuleCount] = {
  // char  sequences in the order tried, then: alone result, one result per sequence
  /* @ */ "@piLLaiyaar,@maadham,@varudam,@mElpadi,@Om,@OM,@s,@Naa,@Raa,@naa,"
          "@0,@1,@2,@3,@4,@5,@6,@7,@8,@9,"
          "@" "\xAA\xAB\xAC\xAD\xAE\xAE" "S" "\xB0\xB1\xB2" "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9",
  /* A */ "o",
  /* B */ "I",
  /* C */ "Ch,CH,CCC",
  /* D */ "Dh,DH,EGG",
  /* E */ "EE,uq",
  /* F */ "\xCA",
  /* G */ "A",  // like "g"
  /* H */ "V",
  /* I */ "q",
  /* J */ "W",
  /* K */ "Ksh,Ks,AXX",
  /* L */ "Lh,PO",
  /* M */ "J",
  /* N */ "NG,NY,Nn,FBDR",
  /* O */ "OO,OW,xsy",
  /* P */ "Ph,I" "\xCA",
  /* Q */ "z",
  /* R */ "Q",
  /* S */ "Shri,Sri,SHRI,SRI,Sh,SH,U" "\xAF\xAF\xAF\xAF" "TT",
  /* T */ "Th,TH,EGG",
  /* U */ "s",
  /* V */ "N",
  /* W */ "N",
  /* X */ "X",
  /* Y */ "K",
  /* Z */ "Zh,PP",
  /* [ */ "[",
  /* \ */ kBackslashRule.data(),
  /* ] */ "]",
  /* ^ */ "^",
  /* _ */ "_",
  /* ` */ "`",
  /* a */ "aa,ae,ai,ao,au,nouvyy",
  /* b */ "I",
  /* c */ "ch,CC",
  /* d */ "dh,EG",
  /* e */ "ea,ee,ei,eo,eu,tuq" "\xC0\xC1\xC2",
  /* f */ "\xCA",
  /* g */ "giraan,giraaL,giraar,giradhu,girEn,giraay,A" "\xD9\xDA\xDB\xDC\xDD\xDE",
  /* h */ "A",
  /* i */ "ia,ie,ii,io,iu,p" "\xC3" "qq" "\xC4\xC5",
  /* j */ "W",
  /* k */ "ksh,ks,kiraan,kiraaL,kiraar,kiradhu,kirEn,kiraay,AXX" "\xD9\xDA\xDB\xDC\xDD\xDE",
  /* l */ "lh,MO",
  /* m */ "J",
  /* n */ "n^,ndr,ngg,ngk,nych,nyc,nyj,nng,ngng,nth,ndh,nN,ng,nk,nch,nc,nj,nd,nt,nr,"
          "R" "H" "\xCB\xCC\xCC\xCD\xCD\xCE\xCF\xCF\xD0\xD0" "H" "\xCC\xCC\xCD\xCD\xCE\xD1\xD1\xCB",
  /* o */ "oo,ow,wsy",
  /* p */ "ph,I" "\xCA",
  /* q */ "z",
  /* r */ "rkk,rk,rchch,rch,rcc,rc,rthth,rth,rtth,rtt,rt,rpp,rp,"
          "L" "\xD4\xD4\xD5\xD5\xD5\xD5\xD7\xD7\xD7\xD6\xD6\xD8\xD8",
  /* s */ "shri,sri,sree,sh,C" "\xAF\xAF\xAF" "T",
  /* t */ "tth,th,tr,E" "\xD2" "G" "\xD3",
  /* u */ "ua,ue,ui,uo,uu,r" "\xC6\xC7\xC8\xC9" "s",
  /* v */ "N",
  /* w */ "N",
  /* x */ "X",
  /* y */ "K",
  /* z */ "zh,OO",
};

// C1 and C2, the expansions of "eo" and "eu", are those of "io" and "iu" (C4, C5): an "e" before a vowel is
// written for the "i" sound, as in Romanized names (Leo, Romeo, museum) and as "ee" gives the long i.
constexpr const char* const kExpansionStrings[kExpansionCount] = {
  // C0      C1       C2       C3       C4       C5       C6       C7
    "tKz",   "pKw",   "pKr",   "pKn",   "pKw",   "pKr",   "rNn",   "rNt",
  // C8      C9       CA       CB       CC       CD       CE       CF
    "rKp",   "rNw",   "zI",    "RzQ",   "BzA",   "DzC",   "DzW",   "BzB",
  // D0      D1       D2       D3       D4       D5       D6       D7
    "HzG",   "FzE",   "GzG",   "QzQ",   "LzAzA", "LzCzC", "LzEzE", "LzGzG",
  // D8      D9       DA       DB       DC       DD       DE
    "LzIzI", "ApQoR", "ApQoP", "ApQoL", "ApQnGr","ApQuR", "ApQoK",
};

namespace {

constexpr std::size_t length_of(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// A rule result as a token: an expansion code (from a rule character) becomes its expansion string.
constexpr Token make_token(uint8_t length, uint8_t result) {
  Token token{length, 1, {result}};
  if (result >= kFirstExpansion && result <= kLastExpansion) {
    const char* expansion = kExpansionStrings[result - kFirstExpansion];
    const std::size_t n = length_of(expansion);
    if (n > kMaxTokenCodes) throw "expansion string longer than a token holds";
    token.count = static_cast<uint8_t>(n);
    for (std::size_t k = 0; k < n; ++k) token.codes[k] = static_cast<uint8_t>(expansion[k]);
  }
  return token;
}

constexpr TokenTable build_token_table() {
  TokenTable table{};
  for (int byte = 0; byte < 256; ++byte) table.alone[byte] = Token{1, 1, {static_cast<uint8_t>(byte)}};
  int sequence_count = 0;
  int group_count = 0;
  for (int rule = 0; rule < kRuleCount; ++rule) {
    const std::string_view text(kRuleStrings[rule]);
    const std::size_t last_comma = text.rfind(',');
    if (last_comma == std::string_view::npos) {
      table.alone[kFirstRuleChar + rule] = make_token(1, static_cast<uint8_t>(text[0]));
      continue;
    }
    const std::string_view results = text.substr(last_comma + 1);
    table.alone[kFirstRuleChar + rule] = make_token(1, static_cast<uint8_t>(results[0]));
    // Split the rule string once; then group the sequences by their second character, each group keeping the
    // rule string's order. (Walking the string once per second character exceeds clang's constexpr step limit.)
    std::string_view sequences[kMaxSequenceChars * 8] = {};
    std::size_t count = 0;
    bool second_used[128] = {};
    for (std::size_t start = 0; start < last_comma;) {
      const std::size_t end = text.find(',', start);
      const std::string_view sequence = text.substr(start, end - start);
      start = end + 1;
      if (sequence.size() < 2 || sequence.size() > kMaxSequenceChars) throw "sequence of bad length";
      if (static_cast<uint8_t>(sequence[1]) >= 128) throw "second character outside the group table";
      if (count == sizeof sequences / sizeof sequences[0]) throw "too many sequences in one rule";
      second_used[static_cast<uint8_t>(sequence[1])] = true;
      sequences[count++] = sequence;
    }
    for (int second = 0; second < 128; ++second) {
      if (!second_used[second]) continue;
      for (std::size_t n = 0; n < count; ++n) {
        const std::string_view sequence = sequences[n];
        if (static_cast<uint8_t>(sequence[1]) != second) continue;
        if (table.group[rule][second] == 0) {
          if (group_count == kMaxGroups) throw "too many sequence groups";
          table.groups[group_count] = SequenceGroup{static_cast<uint8_t>(sequence_count), 0};
          table.group[rule][second] = static_cast<uint8_t>(++group_count);
        }
        if (sequence_count == kMaxSequences) throw "too many sequences";
        TokenSequence& entry = table.sequences[sequence_count++];
        for (std::size_t k = 0; k < sequence.size(); ++k) entry.chars[k] = static_cast<uint8_t>(sequence[k]);
        entry.token = make_token(static_cast<uint8_t>(sequence.size()), static_cast<uint8_t>(results[n + 1]));
        ++table.groups[table.group[rule][second] - 1].count;
      }
    }
  }
  return table;
}

}  // namespace

constexpr TokenTable kTokenTable = build_token_table();

namespace {

// The state a token leaves, and whether it is one for the general path.
constexpr uint8_t after_token(const Token& token) {
  const uint8_t first = token.codes[0];
  const uint8_t last = token.codes[token.count - 1];
  uint8_t after = !is_letter(last) ? kAfterOther : last < kExtraSign ? kAfterConsonant : kAfterLetter;
  if (first == kRomanEscape || last == kBackslash || last == kRomanSwitch) after |= kSpecialToken;
  return after;
}

// The codes `token`, found at a place that begins with `first_char`, writes after `state`: the pending pulli
// first unless its first code takes the pulli's place ([l]..[z]); [H] for a first [R] after no letter, unless
// the text has "N" there.
constexpr WrittenToken written_token(const Token& token, uint8_t first_char, uint8_t state) {
  const uint8_t first = token.codes[0];
  const bool pulli = state == kAfterConsonant && !(first >= 0x6C && first <= kPulli);
  const bool dental = state == kAfterOther && first == 'R' && first_char != 'N';
  uint64_t codes = 0;
  int at = 0;
  if (pulli) codes |= static_cast<uint64_t>(kPulli) << (8 * at++);
  for (int k = 0; k < token.count; ++k) {
    const uint8_t code = k == 0 && dental ? 'H' : token.codes[k];
    codes |= static_cast<uint64_t>(code) << (8 * at++);
  }
  constexpr uint64_t kDeadPairs = static_cast<uint64_t>(kPulli) << 48 | static_cast<uint64_t>(kPulli) << 32;
  return WrittenToken{codes | static_cast<uint64_t>(at) << kWrittenCountShift, pulli ? kDeadPairs : kNeverThird};
}

constexpr uint16_t pair_entry(const TokenTable& tokens, const FastTable& table, int id) {
  const Token& token = id < 256 ? tokens.alone[id] : tokens.sequences[id - 256].token;
  const uint16_t special = (table.after[id] & kSpecialToken) ? kPairSpecial : 0;
  return static_cast<uint16_t>(token.length << kPairStepShift | special | id);
}

constexpr FastTable build_fast_table(const TokenTable& tokens) {
  FastTable table{};
  for (int id = 0; id < kTokenIds; ++id) {
    const bool alone = id < 256;
    if (!alone && tokens.sequences[id - 256].token.length == 0) continue;  // no such sequence
    const Token& token = alone ? tokens.alone[id] : tokens.sequences[id - 256].token;
    const uint8_t first_char = alone ? static_cast<uint8_t>(id) : tokens.sequences[id - 256].chars[0];
    table.after[id] = after_token(token);
    for (uint8_t state = 0; state < kAfterStates; ++state) {
      table.written[id][state] = written_token(token, first_char, state);
    }
  }
  for (int second = 0; second < 256; ++second) {
    for (int first = 0; first < 256; ++first) {
      uint16_t entry = pair_entry(tokens, table, first);
      const uint32_t rule = static_cast<uint32_t>(first) - kFirstRuleChar;
      const uint8_t g = rule < kRuleCount && second < 128 ? tokens.group[rule][second] : 0;
      if (g != 0) {
        // The first sequence of two characters always matches; a longer one may not, and then the next is tried.
        const int s = tokens.groups[g - 1].first;
        entry = tokens.sequences[s].token.length == 2 ? pair_entry(tokens, table, 256 + s)
                                                      : static_cast<uint16_t>(kPairLookFurther | (g - 1));
      }
      table.by_pair[second * 256 + first] = entry;
    }
  }
  int rows = 0;
  for (int g = 0; g < kMaxGroups; ++g) {
    const SequenceGroup& group = tokens.groups[g];
    if (group.count == 0 || tokens.sequences[group.first].token.length == 2) continue;
    if (rows == kThirdRows) throw "too many look-further groups";
    table.third_row[g] = static_cast<uint8_t>(rows);
    for (int third = 0; third < 128; ++third) {
      // The group's sequences in order: one of two characters matches, one of three matches by the third
      // character, a longer one with this third character leaves it undecided; else the character alone.
      uint16_t entry = pair_entry(tokens, table, tokens.sequences[group.first].chars[0]);
      for (int s = group.first; s < group.first + group.count; ++s) {
        const TokenSequence& sequence = tokens.sequences[s];
        if (sequence.token.length > 2) {
          if (sequence.chars[2] == 0 || sequence.chars[2] >= 128) throw "third character outside the table";
          if (sequence.chars[2] != third) continue;
        }
        entry = sequence.token.length <= 3 ? pair_entry(tokens, table, 256 + s)
                                           : static_cast<uint16_t>(kPairLookFurther | g);
        break;
      }
      table.by_third[rows][third] = entry;
    }
    ++rows;
  }
  return table;
}

}  // namespace

constexpr FastTable kFastTable = build_fast_table(kTokenTable);

namespace {

// Whether a token, read by the general path in a Roman passage, switches to Tamil or starts a backslash word
// (the general path's two tests there).
constexpr bool steers_roman_passage(const Token& token, bool rule_char) {
  return token.codes[0] == kTamilSwitch || (rule_char && token.count == 1 && token.codes[0] == kBackslash);
}

constexpr CopyStops build_copy_stops(const TokenTable& tokens) {
  CopyStops stops{};
  for (int byte = 0; byte < 256; ++byte) {
    const bool rule_char = byte >= kFirstRuleChar && byte <= kLastRuleChar;
    uint8_t flags = rule_char ? 0 : kCopiedNotRule;
    if (steers_roman_passage(tokens.alone[byte], rule_char)) flags |= kStopsRomanPassage;
    // A word ends with the first character below 0x41; the stored switch bytes switch the passage.
    if (byte < 0x41 || byte == kTamilSwitch || byte == kRomanSwitch) flags |= kStopsBackslashWord;
    stops.flags[byte] = flags;
  }
  for (const TokenSequence& sequence : tokens.sequences) {
    if (sequence.token.length != 0 && steers_roman_passage(sequence.token, true)) {
      stops.flags[sequence.chars[0]] |= kStopsRomanPassage;
    }
  }
  return stops;
}

}  // namespace

constexpr CopyStops kCopyStops = build_copy_stops(kTokenTable);

RuleMatch match_rule(const uint8_t* text, uint32_t readable) {
  const std::string_view rule(kRuleStrings[text[0] - kFirstRuleChar]);
  const std::size_t last_comma = rule.rfind(',');
  if (last_comma == std::string_view::npos) return {static_cast<uint8_t>(rule[0]), 1};
  const std::string_view results = rule.substr(last_comma + 1);
  std::size_t start = 0;
  for (std::size_t index = 1; start < last_comma; ++index) {
    const std::size_t end = rule.find(',', start);
    const std::string_view sequence = rule.substr(start, end - start);
    bool matches = sequence.size() <= readable;
    for (std::size_t k = 0; matches && k < sequence.size(); ++k) {
      matches = text[k] == static_cast<uint8_t>(sequence[k]);
    }
    if (matches) return {static_cast<uint8_t>(results[index]), static_cast<uint16_t>(sequence.size())};
    start = end + 1;
  }
  return {static_cast<uint8_t>(results[0]), 1};
}

}  // namespace translit
