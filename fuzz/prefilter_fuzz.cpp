// The prefilter against the exact path: every paragraph whose codes match the search in any mode is let
// through, whatever its bytes (markup, Roman passages and escapes, backslash words, breaks, capitals, dead
// consonants in a row). The input is a mode, the typed search (scanned as the search prompt does, or as typed
// for a location), then paragraphs divided by the byte 0xFF, marked together as a run of the read-ahead is.
// A candidate tested from its settled point, or from any other, is found exactly when its codes match. Besides the
// windows the prefilter takes, one more window of the search (picked from its codes) is checked: each matching
// paragraph holds one of its literals.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/match.h"
#include "core/search/match_rule.h"
#include "core/search/paragraph_codes.h"
#include "core/search/prefilter.h"
#include "core/search/spellings.h"
#include "core/translit/scanner.h"
#include "fuzz_input.h"

namespace {

constexpr search::SearchMode kModes[] = {search::SearchMode::kNumber, search::SearchMode::kBeginning,
                                         search::SearchMode::kAnywhere, search::SearchMode::kAtEnd};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const search::SearchMode mode = kModes[in.byte() % 4];
  const uint8_t other_settled = in.byte();
  const uint8_t* typed = nullptr;
  const size_t typed_length = in.take(in.byte() % 24, &typed);
  std::vector<uint8_t> pattern_codes(96);
  search::CodeSpan pattern;
  if (mode == search::SearchMode::kNumber) {
    pattern_codes.assign(typed, typed + typed_length);
    pattern = search::CodeSpan{pattern_codes.data(), pattern_codes.size()};
  } else {
    const uint16_t n = translit::romanized_to_codes(typed, static_cast<uint16_t>(typed_length),
                                                    static_cast<uint32_t>(typed_length), pattern_codes.data(), 95);
    pattern = search::search_pattern(pattern_codes.data(), n, mode);
  }
  const search::Prefilter filter(pattern, search::InputFormat::kRomanized);
  // Any window of up to 12 codes, whether or not the prefilter would take it.
  std::optional<search::LiteralGroup> window;
  if (pattern.count >= 2) {
    uint32_t pick = 0;
    for (size_t k = 0; k < pattern.count; ++k) pick = pick * 31 + pattern.codes[k];
    const size_t start = pick % (pattern.count - 1);
    const size_t end = std::min(pattern.count, start + 2 + (pick >> 8) % 11);
    window = search::window_literals(pattern, start, end);
  }
  if (!filter.active() && !window) return 0;

  // The paragraphs in one area, as a batch holds them, each followed by the divider.
  const std::string text(reinterpret_cast<const char*>(in.rest()), in.remaining());
  std::vector<uint32_t> starts, lengths;
  for (size_t at = 0; at <= text.size() && starts.size() < 64;) {
    size_t end = text.find('\xff', at);
    if (end == std::string::npos) end = text.size();
    end = std::min<size_t>(end, at + search::kParagraphBytes);
    starts.push_back(static_cast<uint32_t>(at));
    lengths.push_back(static_cast<uint32_t>(end - at));
    at = end + 1;
  }
  std::vector<uint8_t> candidate(starts.size());
  std::vector<uint16_t> settled(starts.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (filter.active()) {
    filter.mark(bytes, starts.data(), lengths.data(), static_cast<uint32_t>(starts.size()), candidate.data(),
                settled.data());
  }
  std::vector<uint8_t> codes(search::kCodeBufferBytes);
  const search::MatchRule rule{search::InputFormat::kRomanized, search::LineEnds::kCrLf, mode, pattern};
  for (size_t k = 0; k < starts.size(); ++k) {
    const uint32_t n = search::convert_bytes(bytes + starts[k], lengths[k], search::InputFormat::kRomanized,
                                             codes.data());
    const bool exact = search::codes_match(mode, search::CodeSpan{codes.data(), n}, pattern);
    if (exact && window) {
      const std::string_view paragraph(text.data() + starts[k], lengths[k]);
      FUZZ_CHECK(std::any_of(window->begin(), window->end(),
                             [&](const std::string& literal) { return paragraph.find(literal) != paragraph.npos; }));
    }
    if (!filter.active()) continue;
    if (exact) FUZZ_CHECK(candidate[k] == 1);
    if (candidate[k] == 0) continue;
    FUZZ_CHECK(settled[k] <= lengths[k]);
    for (uint32_t from : {static_cast<uint32_t>(settled[k]), std::min<uint32_t>(other_settled, lengths[k])}) {
      FUZZ_CHECK(search::matches_candidate(rule, bytes + starts[k], lengths[k], from, codes.data()) == exact);
    }
  }
  return 0;
}
