// The byte strings that any Romanized spelling of a code pattern must contain, derived from the scanner's token
// table: a paragraph of Romanized text whose codes hold the pattern contains at least one of them, so a
// paragraph that contains none cannot match and need not be converted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/search/match.h"

namespace search {

// Groups of literals for `pattern` (the codes compared, as search_pattern gives them), one group for each of a
// few windows of it that do not overlap: the bytes of every Romanized paragraph whose codes hold the pattern
// contain a literal of every group, whatever the passage, markup or spelling. No group when none of a useful
// size can be given (an empty pattern, codes that only a pulli or a single letter make); then every paragraph
// has to be converted.
using LiteralGroup = std::vector<std::string>;
std::vector<LiteralGroup> necessary_literals(CodeSpan pattern);

// The literals of the one window [start, end) of the pattern's codes, whether or not necessary_literals would
// take it: every Romanized paragraph whose codes hold the pattern contains one of them. None when the window
// gives no literal set of a useful size.
std::optional<LiteralGroup> window_literals(CodeSpan pattern, size_t start, size_t end);

}  // namespace search
