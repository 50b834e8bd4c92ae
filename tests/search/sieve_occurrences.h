// The occurrences of literals in a text, as the literal sieve reports them and as a plain search finds them,
// for comparing the two (tests and fuzz target).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/search/literal_sieve.h"

namespace sieve_check {

using Occurrence = std::pair<uint64_t, uint32_t>;  // the offset past its end, the literal

// Every occurrence of every literal, overlapping ones too, by end and then literal.
inline std::vector<Occurrence> plain_occurrences(const std::vector<std::string>& literals, const std::string& text) {
  std::vector<Occurrence> found;
  for (uint32_t id = 0; id < literals.size(); ++id) {
    for (size_t at = text.find(literals[id]); at != std::string::npos; at = text.find(literals[id], at + 1)) {
      found.emplace_back(at + literals[id].size(), id);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// What the sieve reports in `form`, in its order; `in_order` is cleared when an end comes before one reported
// earlier.
inline std::vector<Occurrence> sieve_occurrences(const search::LiteralSieve& sieve, uint32_t form,
                                                 const uint8_t* text, size_t size, bool* in_order) {
  std::vector<Occurrence> found;
  sieve.scan_in_form(form, text, size,
                     [](uint32_t id, uint64_t end, void* context) {
                       static_cast<std::vector<Occurrence>*>(context)->emplace_back(end, id);
                     },
                     &found);
  *in_order = std::is_sorted(found.begin(), found.end(),
                             [](const Occurrence& a, const Occurrence& b) { return a.first < b.first; });
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace sieve_check
