// The paragraph test (see match_rule.h).
#include "core/search/match_rule.h"

#include "core/search/paragraph_codes.h"
#include "core/translit/scanner.h"

namespace search {
namespace {

// Bytes past the settled point that the first conversion takes: the tokens that end the literals found there,
// and enough after them to write the codes that may still change.
constexpr uint32_t kPrefixSlack = 12;

}  // namespace

bool matches_rule(const MatchRule& rule, const uint8_t* text, uint32_t length, uint8_t* codes) {
  const uint32_t n = convert_bytes(text, length, rule.format, codes);
  return codes_match(rule.mode, CodeSpan{codes, n}, rule.pattern);
}

bool matches_candidate(const MatchRule& rule, const uint8_t* text, uint32_t length, uint32_t settled,
                       uint8_t* codes) {
  const bool anywhere = rule.mode == SearchMode::kAnywhere || rule.mode == SearchMode::kNumber;
  if (anywhere && rule.format == InputFormat::kRomanized && settled + kPrefixSlack < length) {
    const uint32_t written =
        translit::romanized_to_codes(text, static_cast<uint16_t>(settled + kPrefixSlack), length, codes,
                                     static_cast<uint16_t>(kCodeBufferBytes - 1));
    if (codes_match(rule.mode, CodeSpan{codes, settled_codes(written)}, rule.pattern)) return true;
  }
  return matches_rule(rule, text, length, codes);
}

}  // namespace search
