// The prefilter of a pass over Romanized files: the paragraphs of a batch that contain none of the search's
// necessary literals (spellings.h) are ruled out without being converted; only the others are converted and
// compared. The literals are scanned with the literal sieve (literal_sieve.h) over all the paragraphs of a run
// at once. Files in the other formats (font encodings, UTF-8) are converted in full.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/search/input_format.h"
#include "core/search/literal_sieve.h"
#include "core/search/match.h"

namespace search {

class Prefilter {
 public:
  // For the pattern compared in a file of `format`. Inactive (it rules nothing out) unless the format is
  // Romanized and the pattern has literals.
  Prefilter(CodeSpan pattern, InputFormat format);

  bool active() const { return sieve_ != nullptr; }

  // The `count` paragraphs at text + starts[k], lengths[k] bytes each (in file order, not overlapping): sets
  // candidate[k] to 1 where the paragraph contains a literal of every group, else 0, and for a candidate
  // settled[k] to where its bytes first held one of every group (an offset within it: matches_candidate
  // converts from there on only when it must). Only for an active prefilter; any number of threads at once.
  void mark(const uint8_t* text, const uint32_t* starts, const uint32_t* lengths, uint32_t count,
            uint8_t* candidate, uint16_t* settled) const;

  // A literal's length and the bit of its group.
  struct Literal {
    uint32_t length;
    uint8_t group_bit;
  };

 private:
  std::unique_ptr<LiteralSieve> sieve_;
  std::vector<Literal> literals_;  // by literal id
  uint8_t all_groups_ = 0;         // the bits of every group
};

}  // namespace search
