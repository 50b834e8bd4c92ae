// The one test every pass makes of a paragraph: its bytes converted into phonetic codes and compared with the
// pattern by the mode. velormi's passes, its read-ahead and tamilgrep all test paragraphs here, so a quicker
// test that tells a paragraph cannot match, before it is converted, belongs here too.
#pragma once

#include <cstdint>

#include "core/search/input_format.h"
#include "core/search/match.h"
#include "core/search/paragraph.h"

namespace search {

// What is compared: the same for every paragraph of a file.
struct MatchRule {
  InputFormat format = InputFormat::kRomanized;
  LineEnds line_ends = LineEnds::kCrLf;  // how the file's paragraphs are split
  SearchMode mode = SearchMode::kAnywhere;
  CodeSpan pattern;
};

// Whether the `length` bytes of `text` (a paragraph of a file of rule.format) match. `codes` is working room of
// kCodeBufferBytes.
bool matches_rule(const MatchRule& rule, const uint8_t* text, uint32_t length, uint8_t* codes);

// The same for a paragraph whose first `settled` bytes hold a literal of every group of the rule's prefilter
// (Prefilter::mark). In the modes that find the pattern anywhere, a Romanized paragraph is scanned in pieces cut
// where the scanner may cut a text (encodings::is_piece_end): first the words around there, when the bytes
// before them are plain (plain_bytes.h); then up to a little past there; the rest only when neither piece's
// codes hold the pattern.
bool matches_candidate(const MatchRule& rule, const uint8_t* text, uint32_t length, uint32_t settled,
                       uint8_t* codes);

}  // namespace search
