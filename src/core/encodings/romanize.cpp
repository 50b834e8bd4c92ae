// The spelling tables and the re-encoder (see romanize.h).
#include "viewer/romanize.h"

#include <cstring>

#include "core/translit/codes.h"

namespace viewer {
namespace {

using translit::kBackslash;
using translit::kFirstSpecial;
using translit::kPulli;
using translit::kRomanSwitch;
using translit::kTamilSwitch;
constexpr uint8_t kLastSpecial = translit::kGrantham;  // the special signs and the commands after them

// Soft spelling of the letter codes; the direct glyph codes and the pulli are not listed and write nothing.
struct Spelling {
  uint8_t code;
  const char* soft;
};
// code  soft          code  soft        code  soft
constexpr Spelling kSoft[] = {
    {'A', "g"},   {'M', "l"},   {'n', "a"},
    {'B', "NG"},  {'N', "v"},   {'o', "aa"},
    {'C', "s"},   {'O', "zh"},  {'p', "i"},
    {'D', "NY"},  {'P', "L"},   {'q', "ee"},
    {'E', "d"},   {'Q', "R"},   {'r', "u"},
    {'F', "N"},   {'R', "n"},   {'s', "oo"},
    {'G', "dh"},  {'S', "@s"},  {'t', "e"},
    {'H', "nN"},  {'T', "sh"},  {'u', "E"},
    {'I', "b"},   {'U', "S"},   {'v', "ai"},
    {'J', "m"},   {'V', "H"},   {'w', "o"},
    {'K', "y"},   {'W', "j"},   {'x', "O"},
    {'L', "r"},   {'X', "ksh"}, {'y', "ow"},
};

// Hard spelling of the first ten consonants, [A] to [J].
constexpr const char* kHard[10] = {"k", "NG", "ch", "NY", "t", "N", "th", "nN", "p", "m"};

// Words of the special codes 0xA0 to 0xB8.
constexpr const char* kSpecialWords[25] = {
    "@0", "@1", "@2", "@3", "@4", "@5", "@6", "@7", "@8", "@9",  // 0xA0-0xA9 numerals
    "@piLLaiyaar", "@maadham", "@varudam", "@mElpadi", "@Om",  // 0xAA-0xAE
    "sri", "@Naa", "@Raa", "@naa",                              // 0xAF-0xB2
    "\\tamil ", "\\roman ", "\\rm ", "\\old ", "\\new ", "\\grantham ",  // 0xB3-0xB8
};

// Word-start spellings.
struct WordStart {
  uint8_t code;
  const char* spelling;
};
constexpr WordStart kWordStart[] = {{'C', "s"}, {'H', "n"}, {'R', "Nn"}};

// Consonants after whose pulli the next stop is hard.
constexpr uint8_t kHardAfterPulli[] = {'A', 'C', 'E', 'G', 'I', 'Q'};

// Nasals and the stop of their row (each nasal's code is one more than its stop's).
constexpr uint8_t kNasals[] = {'B', 'D', 'F', 'H', 'R'};

using translit::is_letter;
bool is_special(uint8_t c) { return c >= kFirstSpecial && c <= kLastSpecial; }
bool is_vowel(uint8_t c) { return c >= 'n' && c <= 'y'; }

template <typename T, size_t N>
bool contains(const T (&table)[N], uint8_t code) {
  for (const T& entry : table) {
    if (entry == code) return true;
  }
  return false;
}

const char* soft_spelling(uint8_t code) {
  for (const Spelling& s : kSoft) {
    if (s.code == code) return s.soft;
  }
  return "";
}

}  // namespace

uint32_t codes_to_romanized(const uint8_t* codes, uint32_t count, char* out) {
  bool tamil = true;
  bool backslash_word = false;
  bool word_start = true;
  bool hard = true;
  uint32_t n = 0;
  auto write = [&](const char* text) {
    size_t len = std::strlen(text);
    std::memcpy(out + n, text, len);
    n += static_cast<uint32_t>(len);
  };
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t c = codes[i];
    if (c == kBackslash) backslash_word = true;
    if (c < 0x21) backslash_word = false;
    if (c == kTamilSwitch) {
      tamil = true;
      hard = true;
    }
    if (backslash_word || !(is_letter(c) || is_special(c)) || !tamil) {
      out[n++] = static_cast<char>(c);
      hard = true;
      word_start = true;
      continue;
    }
    if (i + 1 < count && codes[i + 1] == kPulli) {
      if (c >= 'A' && c <= 'R') hard = contains(kHardAfterPulli, c);
      if (contains(kNasals, c)) {
        hard = false;
        if (i + 2 < count && codes[i + 2] == c - 1) c = 'R';
      }
      if (c == kPulli) write("q");
    }
    const char* spelling;
    if (c >= 'A' && c <= 'J' && hard) {
      spelling = kHard[c - 'A'];
    } else if (is_special(c)) {
      spelling = kSpecialWords[c - kFirstSpecial];
      hard = true;
    } else {
      spelling = soft_spelling(c);
    }
    if (word_start) {
      for (const WordStart& w : kWordStart) {
        if (w.code == c) spelling = w.spelling;
      }
      word_start = false;
    }
    write(spelling);
    if (is_vowel(c)) hard = false;
    if (c == kRomanSwitch) tamil = false;
  }
  return n;
}

}  // namespace viewer
