// Matching by mode over phonetic codes: a plain byte comparison.
#include "core/search/match.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/translit/codes.h"

namespace search {
namespace {

constexpr uint8_t kSpace = 0x20;
using translit::is_letter;
using translit::kPulli;
using translit::kRomanSwitch;
using translit::kTamilSwitch;
constexpr uint8_t kFirstVowel = translit::kVowelA;

// Whether the pattern's `m` codes occur among the text's `n` (1 <= m <= n), tried from every start in turn.
bool occurs_from(const uint8_t* text, size_t n, const uint8_t* pattern, size_t m, size_t start) {
  for (size_t at = start; at + m <= n; ++at) {
    if (text[at] == pattern[0] && std::memcmp(text + at + 1, pattern + 1, m - 1) == 0) return true;
  }
  return false;
}

// The same, sixteen starts at a time: only a start whose first and last codes both agree with the pattern's is
// compared in full. Paragraphs are short and the pattern the same for a whole pass, so this beats memmem, whose
// set-up for every call costs more than the search itself.
bool occurs(const uint8_t* text, size_t n, const uint8_t* pattern, size_t m) {
  size_t at = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(static_cast<char>(pattern[0]));
  const __m128i last = _mm_set1_epi8(static_cast<char>(pattern[m - 1]));
  for (; at + 15 + m <= n; at += 16) {  // the starts at .. at + 15, whose last codes end at most at n
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + m - 1));
    unsigned both = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
    for (; both != 0; both &= both - 1) {
      const size_t start = at + static_cast<size_t>(__builtin_ctz(both));
      if (std::memcmp(text + start + 1, pattern + 1, m - 1) == 0) return true;
    }
  }
#endif
  return occurs_from(text, n, pattern, m, at);
}

bool occurs_in(CodeSpan text, CodeSpan pattern) {
  if (text.count == 0) return false;
  if (pattern.count == 0) return true;
  return pattern.count <= text.count && occurs(text.codes, text.count, pattern.codes, pattern.count);
}

}  // namespace

CodeSpan search_pattern(const uint8_t* codes, size_t count, SearchMode mode) {
  size_t begin = 0;
  size_t end = count;
  if (mode != SearchMode::kAtEnd && end > 2 && codes[end - 1] == kPulli && codes[end - 2] < kFirstVowel) --end;
  while (begin < end && codes[begin] == kSpace) ++begin;
  if (begin < end && codes[begin] == kRomanSwitch) ++begin;
  while (begin < end && codes[begin] == kSpace) ++begin;
  while (end > begin && codes[end - 1] == kSpace) --end;
  if (end > begin && codes[end - 1] == kTamilSwitch) --end;
  while (end > begin && codes[end - 1] == kSpace) --end;
  return CodeSpan{codes + begin, end - begin};
}

bool codes_match(SearchMode mode, CodeSpan paragraph, CodeSpan pattern) {
  const uint8_t* p = paragraph.codes;
  size_t n = paragraph.count;
  switch (mode) {
    case SearchMode::kNumber:
    case SearchMode::kAnywhere:
      return occurs_in(paragraph, pattern);
    case SearchMode::kBeginning: {
      if (pattern.count == 0) return true;
      size_t first = 0;
      while (first < n && !is_letter(p[first])) ++first;
      return n - first >= pattern.count && std::memcmp(p + first, pattern.codes, pattern.count) == 0;
    }
    case SearchMode::kAtEnd: {
      if (pattern.count == 0) return true;
      size_t end = n;
      while (end > 0 && !is_letter(p[end - 1])) --end;
      return end >= pattern.count && std::memcmp(p + end - pattern.count, pattern.codes, pattern.count) == 0;
    }
  }
  return false;
}

}  // namespace search
