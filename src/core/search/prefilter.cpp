// The prefilter over Hyperscan's multi-literal mode: one scan over the bytes of a run of paragraphs, each match
// of a literal marking its group in the paragraph that holds it whole; a paragraph with every group marked is a
// candidate.
#include "core/search/prefilter.h"

#include <hs/hs.h>

#include <algorithm>
#include <new>

#include "core/search/spellings.h"

namespace search {
namespace {

// What a scan's matches are put down in.
struct MarkState {
  const uint8_t* text;
  const uint32_t* starts;
  const uint32_t* lengths;
  uint32_t count;
  uint8_t* candidate;
  uint16_t* settled;
  const Prefilter::Literal* literals;
  uint8_t all_groups;
  uint32_t at;  // the paragraph that held the last match's start: matches come by end offset, mostly in order
};

int on_match(unsigned int id, unsigned long long /*from*/, unsigned long long to, unsigned int /*flags*/,
             void* context) {
  MarkState& m = *static_cast<MarkState*>(context);
  const uint64_t end = m.starts[0] + to;
  const Prefilter::Literal& literal = m.literals[id];
  const uint64_t begin = end - literal.length;
  if (m.starts[m.at] > begin) {  // out of order: look the paragraph up from the start
    m.at = static_cast<uint32_t>(std::upper_bound(m.starts, m.starts + m.count, begin) - m.starts) - 1;
  }
  while (m.at + 1 < m.count && m.starts[m.at + 1] <= begin) ++m.at;
  const uint64_t start = m.starts[m.at];
  if (end > start + m.lengths[m.at]) return 0;
  uint8_t& groups = m.candidate[m.at];
  if (groups == m.all_groups) return 0;
  groups |= literal.group_bit;
  if (groups == m.all_groups) m.settled[m.at] = static_cast<uint16_t>(end - start);
  return 0;
}

}  // namespace

PrefilterScratch::~PrefilterScratch() { hs_free_scratch(scratch_); }

Prefilter::Prefilter(CodeSpan pattern, InputFormat format) {
  if (format != InputFormat::kRomanized) return;
  const std::vector<LiteralGroup> groups = necessary_literals(pattern);
  if (groups.empty()) return;
  std::vector<const char*> expressions;
  std::vector<size_t> lengths;
  std::vector<unsigned> ids;
  for (size_t g = 0; g < groups.size(); ++g) {
    all_groups_ = static_cast<uint8_t>(all_groups_ | 1u << g);
    for (const std::string& literal : groups[g]) {
      expressions.push_back(literal.data());
      lengths.push_back(literal.size());
      ids.push_back(static_cast<unsigned>(ids.size()));
      literals_.push_back({static_cast<uint32_t>(literal.size()), static_cast<uint8_t>(1u << g)});
    }
  }
  std::vector<unsigned> flags(ids.size(), 0);
  hs_compile_error_t* error = nullptr;
  if (hs_compile_lit_multi(expressions.data(), flags.data(), ids.data(), lengths.data(),
                           static_cast<unsigned>(ids.size()), HS_MODE_BLOCK, nullptr, &database_,
                           &error) != HS_SUCCESS) {
    hs_free_compile_error(error);  // then every paragraph is converted
    database_ = nullptr;
  }
}

Prefilter::~Prefilter() { hs_free_database(database_); }

void Prefilter::mark(const uint8_t* text, const uint32_t* starts, const uint32_t* lengths, uint32_t count,
                     uint8_t* candidate, uint16_t* settled, PrefilterScratch& scratch) const {
  std::fill(candidate, candidate + count, 0);
  if (count == 0) return;
  // Grown when this database needs more than the scratch has; otherwise only checked.
  if (hs_alloc_scratch(database_, &scratch.scratch_) != HS_SUCCESS) throw std::bad_alloc();
  MarkState state{text, starts, lengths, count, candidate, settled, literals_.data(), all_groups_, 0};
  const uint32_t size = starts[count - 1] + lengths[count - 1] - starts[0];
  hs_scan(database_, reinterpret_cast<const char*>(text + starts[0]), size, 0, scratch.scratch_, on_match, &state);
  for (uint32_t k = 0; k < count; ++k) candidate[k] = candidate[k] == all_groups_;
}

}  // namespace search
