// Matching by mode over phonetic codes: a plain byte comparison, with the search done by memmem.
#include "viewer/match.h"

#include <cstring>

#include "core/translit/codes.h"

namespace viewer {
namespace {

// Decides whether a paragraph's phonetic codes match a search. search_pattern trims the given
// codes, and codes_match compares the result with the paragraph by mode. Both work on spans into
// the caller's buffers, which must stay alive meanwhile.
constexpr uint8_t kSpace = 0x20;
using translit::is_letter;
using translit::kPulli;
using translit::kRomanSwitch;
using translit::kTamilSwitch;
constexpr uint8_t kFirstVowel = translit::kVowelA;

bool occurs_in(CodeSpan text, CodeSpan pattern) {
  // Tested before the pattern, so an empty paragraph fails here even for an empty pattern, which
  // the other two modes accept anywhere.
  if (text.count == 0) return false;
  if (pattern.count == 0) return true;
  return memmem(text.codes, text.count, pattern.codes, pattern.count) != nullptr;
}

}  // namespace

CodeSpan search_pattern(const uint8_t* codes, size_t count, SearchMode mode) {
  size_t begin = 0;
  size_t end = count;
  // Without its final pulli the pattern also matches where another code follows: X, Y, pulli
  // becomes X, Y. A pattern of two codes keeps its pulli.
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
      // With 10 codes of which the last two are no letters, end is 8 and a pattern of 3 is
      // compared with codes 5 to 7.
      return end >= pattern.count && std::memcmp(p + end - pattern.count, pattern.codes, pattern.count) == 0;
    }
  }
  return false;
}

}  // namespace viewer
