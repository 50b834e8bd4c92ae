// The byte strings that any Romanized spelling of a code pattern must contain, derived from the scanner's token
// table: a paragraph of Romanized text whose codes hold the pattern contains at least one of them, so a
// paragraph that contains none cannot match and need not be converted.
#pragma once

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

}  // namespace search
