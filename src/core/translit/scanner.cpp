// The scanner's single pass. Per token: look the text up in the token table (the rule strings arranged by their
// first two characters, expansions written out), and either transliterate (Tamil passage) or copy the character
// (Roman passage, backslash word). A pulli is held pending after a consonant and written before the next code
// unless that code is a vowel code ([l]..[z]).
#include "core/translit/scanner.h"

#include <algorithm>

#include "core/translit/rules.h"

namespace translit {
namespace {

constexpr uint8_t kNoPulliFirst = 0x6C;  // [l]: codes from here to [z] take the pending pulli's place
constexpr uint32_t kMaxLookahead = 10;   // the longest sequence, "@piLLaiyaar", has 11 characters

// Writes codes into the caller's area, dropping those past its capacity. Codes past the capacity are kept in a
// ring of the last eight, so the three-dead-consonant check can look back even when the area is full.
struct CodeWriter {
  uint8_t* out;
  uint32_t capacity;
  uint32_t count = 0;
  uint8_t tail[8] = {};

  void put(uint8_t code) {
    if (count < capacity) {
      out[count] = code;
    } else {
      tail[count & 7] = code;
    }
    ++count;
  }
  // A code among the last eight written.
  uint8_t at(uint32_t index) const { return index < capacity ? out[index] : tail[index & 7]; }
};

// The pending pulli, written before a code outside [l]..[z]. When it would make a third consonant-plus-pulli pair
// in a row, the third consonant is dropped instead: "kkk " keeps two dead consonants.
inline void write_pending_pulli(CodeWriter& w) {
  const uint32_t at = w.count;  // where the pulli would go
  if (at >= 4 && w.at(at - 2) == kPulli && w.at(at - 4) == kPulli) {
    --w.count;
  } else {
    w.put(kPulli);
  }
}

}  // namespace

uint16_t scan_romanized(ScanState& state, const uint8_t* text, uint16_t length, uint32_t readable, uint8_t* out,
                        uint16_t capacity) {
  readable = std::max<uint32_t>(readable, length);
  const TokenTable& table = kTokenTable;
  CodeWriter w{out, capacity};
  bool previous_letter = false;
  bool pending_pulli = false;
  uint32_t p = 0;
  while (p < length) {
    const uint8_t c0 = text[p];
    const bool rule_char = c0 >= kFirstRuleChar && c0 <= kLastRuleChar;
    if (!rule_char) previous_letter = false;
    const Token& token = find_token(table, text + p, readable - p);
    uint8_t code = token.codes[0];
    uint32_t consumed = token.length;

    // A switch to Tamil is recognised in a Roman passage too, but not as a command inside a backslash word.
    if (code == kTamilSwitch && (!state.backslash_word || c0 == kTamilSwitch)) {
      state.passage = Passage::kTamil;
      state.backslash_word = false;
      previous_letter = false;
    }

    if (state.passage == Passage::kTamil && !state.backslash_word) {
      if (code == kRomanEscape) {
        // One character in Roman letters: 0xB4, the character, 0xB3. Nothing when no character follows.
        if (p + consumed < length) {
          if (pending_pulli) write_pending_pulli(w);
          pending_pulli = false;
          w.put(kRomanSwitch);
          w.put(text[p + consumed]);
          w.put(kTamilSwitch);
          ++consumed;
          previous_letter = false;
        }
      } else {
        if (!previous_letter && code == 'R' && c0 != 'N') code = 'H';  // word-initial n is the dental ந
        if (pending_pulli && !(code >= kNoPulliFirst && code <= kPulli)) write_pending_pulli(w);
        w.put(code);
        for (int k = 1; k < token.count; ++k) w.put(token.codes[k]);
        const uint8_t last = token.count > 1 ? token.codes[token.count - 1] : code;
        previous_letter = is_letter(last);
        pending_pulli = previous_letter && last < kExtraSign;
        if (last == kBackslash) state.backslash_word = true;
        if (last == kRomanSwitch) {
          pending_pulli = false;
          state.passage = Passage::kRoman;
        }
      }
    } else {
      // Roman passage or backslash word: the character as typed. The word ends with the first character below
      // 0x41 (copied too); a backslash that begins no command starts one, in either passage.
      w.put(c0);
      consumed = 1;
      if (c0 < 0x41) state.backslash_word = false;
      if (rule_char && token.count == 1 && code == kBackslash) state.backslash_word = true;
      if (c0 == kRomanSwitch) {  // a stored switch byte still switches
        pending_pulli = false;
        state.backslash_word = false;
        state.passage = Passage::kRoman;
      }
    }
    p += std::min<uint32_t>(consumed, length - p);
  }
  if (pending_pulli) w.put(kPulli);
  return static_cast<uint16_t>(std::min<uint32_t>(w.count, capacity));
}

uint16_t romanized_to_codes(const uint8_t* text, uint16_t length, uint32_t readable, uint8_t* out,
                            uint16_t capacity) {
  ScanState state;
  return scan_romanized(state, text, length, readable, out, capacity);
}

uint16_t romanized_to_codes(const uint8_t* text, uint16_t length, uint8_t* out, uint16_t capacity) {
  uint32_t readable = length;
  while (readable < length + kMaxLookahead && text[readable] != 0) ++readable;
  return romanized_to_codes(text, length, readable, out, capacity);
}

}  // namespace translit
