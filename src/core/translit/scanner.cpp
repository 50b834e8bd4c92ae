// The scanner's single pass. Per token: look the text up in the token table (the rule strings arranged by their
// first two characters, expansions written out), and either transliterate (Tamil passage) or copy the character
// (Roman passage, backslash word; there a run of characters that change nothing is copied at once). A pulli is held pending after a consonant and written before the next code
// unless that code is a vowel code ([l]..[z]).
#include "core/translit/scanner.h"

#include <algorithm>
#include <cstring>

#include "core/translit/rules.h"

namespace translit {
namespace {

constexpr uint8_t kNoPulliFirst = 0x6C;  // [l]: codes from here to [z] take the pending pulli's place
constexpr uint32_t kMaxLookahead = 10;   // the longest sequence, "@piLLaiyaar", has 11 characters
constexpr uint32_t kMaxWrittenCodes = 7;  // a token's codes with the pending pulli
constexpr uint32_t kFastRoom = 16;       // room the fast path keeps free in the area: a pulli, a token, 8-byte stores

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
  // `n` codes in a row: those within the capacity into the area, of the rest only the last eight into the ring.
  void put_run(const uint8_t* codes, uint32_t n) {
    if (count < capacity) std::memcpy(out + count, codes, std::min(n, capacity - count));
    const uint32_t end = count + n;
    for (uint32_t index = std::max({count, capacity, end > 8 ? end - 8 : 0u}); index < end; ++index) {
      tail[index & 7] = codes[index - count];
    }
    count = end;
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

// What the scan carries from one token to the next, besides the state the caller keeps.
struct TokenState {
  uint32_t p = 0;                // the next character
  bool previous_letter = false;  // the last code written was a letter
  bool pending_pulli = false;    // a consonant was written that no vowel code has followed yet
};

// One token at t.p, any passage, any place: the general path.
inline void scan_token(ScanState& state, TokenState& t, const uint8_t* text, uint32_t length, uint32_t readable,
                       CodeWriter& w) {
  const uint8_t c0 = text[t.p];
  const bool rule_char = c0 >= kFirstRuleChar && c0 <= kLastRuleChar;
  if (!rule_char) t.previous_letter = false;
  const Token& token = find_token(kTokenTable, text + t.p, readable - t.p);
  uint8_t code = token.codes[0];
  uint32_t consumed = token.length;

  // A switch to Tamil is recognised in a Roman passage too, but not as a command inside a backslash word.
  if (code == kTamilSwitch && (!state.backslash_word || c0 == kTamilSwitch)) {
    state.passage = Passage::kTamil;
    state.backslash_word = false;
    t.previous_letter = false;
  }

  if (state.passage == Passage::kTamil && !state.backslash_word) {
    if (code == kRomanEscape) {
      // One character in Roman letters: 0xB4, the character, 0xB3. Nothing when no character follows.
      if (t.p + consumed < length) {
        if (t.pending_pulli) write_pending_pulli(w);
        t.pending_pulli = false;
        w.put(kRomanSwitch);
        w.put(text[t.p + consumed]);
        w.put(kTamilSwitch);
        ++consumed;
        t.previous_letter = false;
      }
    } else {
      if (!t.previous_letter && code == 'R' && c0 != 'N') code = 'H';  // word-initial n is the dental ந
      if (t.pending_pulli && !(code >= kNoPulliFirst && code <= kPulli)) write_pending_pulli(w);
      w.put(code);
      for (int k = 1; k < token.count; ++k) w.put(token.codes[k]);
      const uint8_t last = token.count > 1 ? token.codes[token.count - 1] : code;
      t.previous_letter = is_letter(last);
      t.pending_pulli = t.previous_letter && last < kExtraSign;
      if (last == kBackslash) state.backslash_word = true;
      if (last == kRomanSwitch) {
        t.pending_pulli = false;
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
      t.pending_pulli = false;
      state.backslash_word = false;
      state.passage = Passage::kRoman;
    }
  }
  t.p += std::min<uint32_t>(consumed, length - t.p);
}

// Roman passage or backslash word: the bytes before `length` that the general path would copy one by one
// without a change of state (kCopyStops), copied in one go. It stops before a byte that may switch the passage,
// start or end a backslash word; the general path scans that one.
inline void scan_copied(const ScanState& state, TokenState& t, const uint8_t* text, uint32_t length,
                        CodeWriter& w) {
  const uint8_t stop = state.backslash_word ? kStopsBackslashWord : kStopsRomanPassage;
  const uint8_t* flags = kCopyStops.flags;
  uint32_t p = t.p;
  uint8_t seen = 0;
  while (p < length) {
    const uint8_t f = flags[text[p]];
    if (f & stop) break;
    seen |= f;
    ++p;
  }
  if (seen & kCopiedNotRule) t.previous_letter = false;
  w.put_run(text + t.p, p - t.p);
  t.p = p;
}

// The id of the first sequence of `group` that matches at `at`, else of the character alone; every sequence's
// characters may be read. Rarely needed, so kept out of the fast path's loop.
[[gnu::noinline]] uint32_t first_match(const uint8_t* at, const SequenceGroup& group) {
  for (int s = group.first; s < group.first + group.count; ++s) {
    const TokenSequence& sequence = kTokenTable.sequences[s];
    const uint32_t sequence_length = sequence.token.length;
    uint32_t k = 2;
    while (k < sequence_length && at[k] == sequence.chars[k]) ++k;
    if (k == sequence_length) return 256 + s;
  }
  return at[0];
}

// The fast path: Tamil-passage tokens away from the limits, so that no bound, capacity or passage needs checking
// per token. It runs while a character lies before `length` and the writer's count is at most `last_count` (a
// token, its pulli and an 8-byte store fit in the area), and stops before a token it does not take: the Roman
// escape, a backslash word, a Roman passage, a token that needs more characters than the text holds, or the last
// character when bytes after `length` may be read; the general path scans that one. Codes are written 8 bytes at
// a time; the bytes past the count are overwritten by the next token or lie past the result.
//
// The text is taken a block at a time: first every place of the block is looked up by its pair of characters
// (lookups that do not wait on one another), giving the token there and the place after it; then the tokens are
// walked, each step to the next place one load.
inline void scan_fast(TokenState& t, const uint8_t* text, uint32_t length, uint32_t readable, uint32_t last_count,
                      CodeWriter& w) {
  constexpr uint32_t kBlock = 128;
  const FastTable& table = kFastTable;
  uint8_t* out = w.out;
  uint32_t count = w.count;
  uint32_t p = t.p;
  uint32_t state = !t.previous_letter ? kAfterOther : t.pending_pulli ? kAfterConsonant : kAfterLetter;
  // The last four codes written, the latest in the top byte, 0 (never a pulli) before the start of the area:
  // what the three-dead-consonant test looks back at.
  uint64_t recent = 0;
  for (uint32_t k = 1; k <= 4 && k <= count; ++k) recent |= static_cast<uint64_t>(out[count - k]) << (64 - 8 * k);
  uint16_t entries[kBlock];  // the pair entry at each place of the block
  uint8_t nexts[kBlock];     // the place after its token (the place itself when the group decides)
  bool stop = false;
  while (!stop && p < length && count <= last_count) {
    // As many places as there are pairs before `length`, and tokens (one at most per place) fit in the area;
    // when nothing after `length` may be read, the last character too, paired with a zero (which begins no
    // sequence).
    const uint32_t room = (last_count - count) / kMaxWrittenCodes;
    const uint32_t pairs = std::min({kBlock, length - 1 - p, room});
    const bool last = pairs == length - 1 - p && pairs < kBlock && pairs < room && readable == length;
    const uint32_t places = pairs + (last ? 1 : 0);
    if (places == 0) break;
    for (uint32_t k = 0; k < pairs; ++k) {
      uint16_t pair;
      std::memcpy(&pair, text + p + k, 2);
      const uint16_t entry = table.by_pair[pair];
      entries[k] = entry;
      nexts[k] = static_cast<uint8_t>(k + (entry >> kPairStepShift));
    }
    if (last) {
      entries[pairs] = table.by_pair[text[length - 1]];
      nexts[pairs] = static_cast<uint8_t>(pairs + 1);
    }
    uint32_t r = 0;  // the place in the block
    while (r < places) {
      const uint32_t entry = entries[r];
      uint32_t id = entry & kPairIdMask;
      uint32_t after = nexts[r];
      if (entry & (kPairLookFurther | kPairSpecial)) [[unlikely]] {
        if ((entry & kPairSpecial) || p + r + 3 > length) {
          stop = true;
          break;
        }
        // Look further: most groups are decided by the third character, the rest by a walk over the group.
        const uint8_t* at = text + p + r;
        const uint32_t resolved = table.by_third[table.third_row[id]][at[2] < 128 ? at[2] : 0];
        if (resolved & (kPairLookFurther | kPairSpecial)) {
          if ((resolved & kPairSpecial) || p + r + kMaxSequenceChars > length) {
            stop = true;
            break;
          }
          id = first_match(at, kTokenTable.groups[resolved & kPairIdMask]);
          if (table.after[id] & kSpecialToken) {
            stop = true;
            break;
          }
          after = r + (id < 256 ? 1 : kTokenTable.sequences[id - 256].token.length);
        } else {
          id = resolved & kPairIdMask;
          after = r + (resolved >> kPairStepShift);
        }
      }
      const WrittenToken& written = table.written[id][state];
      uint64_t codes = written.codes;
      uint32_t n = static_cast<uint32_t>(codes >> kWrittenCountShift);
      state = table.after[id];
      if ((recent & kDeadPairsMask) == written.third_dead) [[unlikely]] {
        // A third dead consonant in a row: the consonant is taken back and no pulli written.
        --count;
        recent <<= 8;
        codes >>= 8;
        --n;
      }
      std::memcpy(out + count, &codes, 8);
      count += n;
      recent = (recent >> (8 * n)) | (codes << ((0 - 8 * n) & 63));  // 64 - 8n, as a shift count of 0..63
      r = after;
    }
    p += r;
  }
  w.count = count;
  t.p = p;
  t.previous_letter = state != kAfterOther;
  t.pending_pulli = state == kAfterConsonant;
}

}  // namespace

uint16_t scan_romanized(ScanState& state, const uint8_t* text, uint16_t length, uint32_t readable, uint8_t* out,
                        uint16_t capacity) {
  readable = std::max<uint32_t>(readable, length);
  CodeWriter w{out, capacity};
  TokenState t;
  // A count up to last_count leaves room in the area for a pulli, a token and the 8-byte store.
  const bool fast_area = capacity >= kFastRoom;
  const uint32_t last_count = fast_area ? capacity - kFastRoom : 0;
  while (t.p < length) {
    if (fast_area && w.count <= last_count && state.passage == Passage::kTamil &&
        !state.backslash_word) {
      scan_fast(t, text, length, readable, last_count, w);
      if (t.p == length) break;
    } else if (state.passage == Passage::kRoman || state.backslash_word) {
      scan_copied(state, t, text, length, w);
      if (t.p == length) break;
    }
    scan_token(state, t, text, length, readable, w);
  }
  if (t.pending_pulli) w.put(kPulli);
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
