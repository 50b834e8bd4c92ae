// The prefilter over the literal sieve: one scan over the bytes of a run of paragraphs, each match of a literal
// marking its group in the paragraph that holds it whole; a paragraph with every group marked is a candidate.
#include "core/search/prefilter.h"

#include <algorithm>
#include <string>

#include "core/search/spellings.h"

namespace search {
namespace {

// What a scan's matches are put down in.
struct MarkState {
  const uint32_t* starts;
  const uint32_t* lengths;
  uint32_t count;
  uint8_t* candidate;
  uint16_t* settled;
  const Prefilter::Literal* literals;
  uint8_t all_groups;
  uint32_t at;  // the paragraph that held the last match's start: matches come in order of their ends
};

void put_match(uint32_t id, uint64_t to, void* context) {
  MarkState& m = *static_cast<MarkState*>(context);
  const uint64_t end = m.starts[0] + to;
  const Prefilter::Literal& literal = m.literals[id];
  const uint64_t begin = end - literal.length;
  if (m.starts[m.at] > begin) {  // a longer literal ending later may start in an earlier paragraph
    m.at = static_cast<uint32_t>(std::upper_bound(m.starts, m.starts + m.count, begin) - m.starts) - 1;
  }
  while (m.at + 1 < m.count && m.starts[m.at + 1] <= begin) ++m.at;
  const uint64_t start = m.starts[m.at];
  if (end > start + m.lengths[m.at]) return;
  uint8_t& groups = m.candidate[m.at];
  if (groups == m.all_groups) return;
  groups |= literal.group_bit;
  if (groups == m.all_groups) m.settled[m.at] = static_cast<uint16_t>(end - start);
}

}  // namespace

Prefilter::Prefilter(CodeSpan pattern, InputFormat format) {
  if (format != InputFormat::kRomanized) return;
  const std::vector<LiteralGroup> groups = necessary_literals(pattern);
  std::vector<std::string> all;
  for (size_t g = 0; g < groups.size(); ++g) {
    all_groups_ = static_cast<uint8_t>(all_groups_ | 1u << g);
    for (const std::string& literal : groups[g]) {
      all.push_back(literal);
      literals_.push_back({static_cast<uint32_t>(literal.size()), static_cast<uint8_t>(1u << g)});
    }
  }
  sieve_ = LiteralSieve::make(all);  // none for no literal: then every paragraph is converted
}

void Prefilter::mark(const uint8_t* text, const uint32_t* starts, const uint32_t* lengths, uint32_t count,
                     uint8_t* candidate, uint16_t* settled) const {
  std::fill(candidate, candidate + count, 0);
  if (count == 0) return;
  MarkState state{starts, lengths, count, candidate, settled, literals_.data(), all_groups_, 0};
  const uint32_t size = starts[count - 1] + lengths[count - 1] - starts[0];
  sieve_->scan(text + starts[0], size, put_match, &state);
  for (uint32_t k = 0; k < count; ++k) candidate[k] = candidate[k] == all_groups_;
}

}  // namespace search
