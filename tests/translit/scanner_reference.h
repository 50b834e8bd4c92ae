// The scanner as first written: a walk over the rule strings for every token (match_rule) and the expansion
// looked up by code. Kept as the reference that the table-driven scanner is compared with, code for code.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/translit/codes.h"
#include "core/translit/rules.h"
#include "core/translit/scanner.h"

namespace scanner_reference {

constexpr uint8_t kNoPulliFirst = 0x6C;  // [l]: codes from here to [z] take the pending pulli's place

// Writes codes into the caller's area, dropping those past its capacity. The last eight codes are kept aside as
// well, so the three-dead-consonant check can look back even when the area is full.
struct CodeWriter {
  uint8_t* out;
  uint16_t capacity;
  uint32_t count = 0;
  uint8_t tail[8] = {};

  void put(uint8_t code) {
    if (count < capacity) out[count] = code;
    tail[count & 7] = code;
    ++count;
  }
  uint8_t at(uint32_t index) const { return tail[index & 7]; }  // index within the last eight
};

// The pending pulli, written before a code outside [l]..[z]. When it would make a third consonant-plus-pulli pair
// in a row, the third consonant is dropped instead: "kkk " keeps two dead consonants.
inline void write_pending_pulli(CodeWriter& w) {
  const uint32_t at = w.count;  // where the pulli would go
  if (at + 1 > 4 && w.at(at - 2) == translit::kPulli && w.at(at - 4) == translit::kPulli) {
    --w.count;
  } else {
    w.put(translit::kPulli);
  }
}

inline uint16_t scan_romanized(translit::ScanState& state, const uint8_t* text, uint16_t length,
                               uint32_t readable, uint8_t* out, uint16_t capacity) {
  readable = std::max<uint32_t>(readable, length);
  CodeWriter w{out, capacity};
  bool previous_letter = false;
  bool pending_pulli = false;
  uint32_t p = 0;
  while (p < length) {
    const uint8_t c0 = text[p];
    translit::RuleMatch match{c0, 1};
    if (c0 < translit::kFirstRuleChar || c0 > translit::kLastRuleChar) {
      previous_letter = false;
    } else {
      match = translit::match_rule(text + p, readable - p);
    }
    uint8_t code = match.result;
    const char* rest = "";
    if (c0 >= translit::kFirstRuleChar && c0 <= translit::kLastRuleChar && code >= translit::kFirstExpansion && code <= translit::kLastExpansion) {
      const char* expansion = translit::kExpansionStrings[code - translit::kFirstExpansion];
      code = static_cast<uint8_t>(expansion[0]);
      rest = expansion + 1;
    }
    uint32_t consumed = match.length;

    // A switch to Tamil is recognised in a Roman passage too, but not as a command inside a backslash word.
    if (code == translit::kTamilSwitch && (!state.backslash_word || c0 == translit::kTamilSwitch)) {
      state.passage = translit::Passage::kTamil;
      state.backslash_word = false;
      previous_letter = false;
    }

    if (state.passage == translit::Passage::kTamil && !state.backslash_word) {
      if (code == translit::kRomanEscape) {
        // One character in Roman letters: 0xB4, the character, 0xB3. Nothing when no character follows.
        if (p + consumed < length) {
          if (pending_pulli) write_pending_pulli(w);
          pending_pulli = false;
          w.put(translit::kRomanSwitch);
          w.put(text[p + consumed]);
          w.put(translit::kTamilSwitch);
          ++consumed;
          previous_letter = false;
        }
      } else {
        if (!previous_letter && code == 'R' && c0 != 'N') code = 'H';  // word-initial n is the dental ந
        if (pending_pulli && !(code >= kNoPulliFirst && code <= translit::kPulli)) write_pending_pulli(w);
        pending_pulli = false;
        uint8_t last = code;
        w.put(code);
        for (; *rest != '\0'; ++rest) {
          last = static_cast<uint8_t>(*rest);
          w.put(last);
        }
        previous_letter = translit::is_letter(last);
        pending_pulli = previous_letter && last < translit::kExtraSign;
        if (last == translit::kBackslash) state.backslash_word = true;
        if (last == translit::kRomanSwitch) {
          pending_pulli = false;
          state.passage = translit::Passage::kRoman;
        }
      }
    } else {
      // Roman passage or backslash word: the character as typed. The word ends with the first character below
      // 0x41 (copied too); a backslash that begins no command starts one, in either passage.
      w.put(c0);
      consumed = 1;
      if (c0 < 0x41) state.backslash_word = false;
      if (match.result == translit::kBackslash) state.backslash_word = true;
      if (c0 == translit::kRomanSwitch) {  // a stored switch byte still switches
        pending_pulli = false;
        state.backslash_word = false;
        state.passage = translit::Passage::kRoman;
      }
    }
    p += std::min<uint32_t>(consumed, length - p);
  }
  if (pending_pulli) w.put(translit::kPulli);
  return static_cast<uint16_t>(std::min<uint32_t>(w.count, capacity));
}

inline uint16_t romanized_to_codes(const uint8_t* text, uint16_t length, uint32_t readable, uint8_t* out,
                                   uint16_t capacity) {
  translit::ScanState state;
  return scanner_reference::scan_romanized(state, text, length, readable, out, capacity);
}

}  // namespace scanner_reference
