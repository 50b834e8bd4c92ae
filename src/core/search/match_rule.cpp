// The paragraph test (see match_rule.h).
#include "core/search/match_rule.h"

#include "core/search/paragraph_codes.h"

namespace search {

bool matches_rule(const MatchRule& rule, const uint8_t* text, uint32_t length, uint8_t* codes) {
  const uint32_t n = convert_bytes(text, length, rule.format, codes);
  return codes_match(rule.mode, CodeSpan{codes, n}, rule.pattern);
}

}  // namespace search
