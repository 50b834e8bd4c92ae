// The paragraph test (see match_rule.h).
#include "core/search/match_rule.h"

#include "core/encodings/romanized_scan.h"
#include "core/search/paragraph_codes.h"
#include "core/search/plain_bytes.h"
#include "core/translit/scanner.h"

namespace search {
namespace {

// Bytes past the settled point that the first piece takes at least: the tokens that end the literals found
// there, and what the rest of the pattern may take after them.
constexpr uint32_t kPrefixSlack = 12;
// Bytes before the settled point where the piece tried first starts at most: the literals found there and the
// codes of the pattern before them (a word or two).
constexpr uint32_t kPieceBefore = 32;
constexpr auto kRoom = static_cast<uint16_t>(kCodeBufferBytes - 1);  // as convert_bytes gives

// The piece from the last place the scanner may cut before `from` (or the text's start) to `to`, when the bytes
// before it leave the scanner as a text starts: whether its codes hold the pattern (then the whole text's do).
bool piece_holds(const MatchRule& rule, const uint8_t* text, uint32_t from, uint32_t to, uint8_t* codes) {
  while (from > 0 && !encodings::is_piece_end(text[from - 1])) --from;
  if (from == 0 || !all_plain(text, from)) return false;
  translit::ScanState state;
  const uint32_t n = translit::scan_romanized(state, text + from, static_cast<uint16_t>(to - from), to - from,
                                              codes, kRoom);
  return codes_match(rule.mode, CodeSpan{codes, n}, rule.pattern);
}

}  // namespace

bool matches_rule(const MatchRule& rule, const uint8_t* text, uint32_t length, uint8_t* codes) {
  const uint32_t n = convert_bytes(text, length, rule.format, codes);
  return codes_match(rule.mode, CodeSpan{codes, n}, rule.pattern);
}

bool matches_candidate(const MatchRule& rule, const uint8_t* text, uint32_t length, uint32_t settled,
                       uint8_t* codes) {
  const bool anywhere = rule.mode == SearchMode::kAnywhere || rule.mode == SearchMode::kNumber;
  if (anywhere && rule.format == InputFormat::kRomanized) {
    uint32_t cut = settled + kPrefixSlack;
    while (cut < length && !encodings::is_piece_end(text[cut - 1])) ++cut;
    if (cut < length) {
      // Mostly the pattern lies in the few words around the literals, and only they need scanning.
      if (settled > kPieceBefore && piece_holds(rule, text, settled - kPieceBefore, cut, codes)) return true;
      translit::ScanState state;
      const uint32_t first = translit::scan_romanized(state, text, static_cast<uint16_t>(cut), cut, codes, kRoom);
      if (codes_match(rule.mode, CodeSpan{codes, first}, rule.pattern)) return true;
      const uint32_t rest = translit::scan_romanized(state, text + cut, static_cast<uint16_t>(length - cut),
                                                     length - cut, codes + first,
                                                     static_cast<uint16_t>(kRoom - first));
      return codes_match(rule.mode, CodeSpan{codes, first + rest}, rule.pattern);
    }
  }
  return matches_rule(rule, text, length, codes);
}

}  // namespace search
