// The spelling tables and the re-encoder (see romanize.h).
#include "core/encodings/romanize.h"

#include <algorithm>
#include <cstring>

#include "core/encodings/unicode_decode.h"
#include "core/translit/codes.h"
#include "core/translit/glyph_unicode.h"
#include "core/translit/scanner.h"

namespace encodings {
namespace {

using translit::is_consonant;
using translit::is_letter;
using translit::kBackslash;
using translit::kFirstSpecial;
using translit::kPulli;
using translit::kRomanSwitch;
using translit::kTamilSwitch;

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

// Words of the special signs 0xA0 to 0xB2.
constexpr const char* kSpecialWords[19] = {
    "@0", "@1", "@2", "@3", "@4", "@5", "@6", "@7", "@8", "@9",  // 0xA0-0xA9 numerals
    "@piLLaiyaar", "@maadham", "@varudam", "@mElpadi", "@Om",  // 0xAA-0xAE
    "sri", "@Naa", "@Raa", "@naa",                              // 0xAF-0xB2
};
constexpr uint8_t kLastSpecialSign = 0xB2;

// Commands of the switch codes 0xB3 to 0xB8. 0xB5 (one Roman character) has no spelling that gives it alone,
// and shows nothing: it is written as the break, which shows nothing either and keeps the letters apart.
constexpr const char* kCommandWords[6] = {"\\bt", "\\et", "_", "\\old", "\\new", "\\grantham"};
constexpr uint8_t kLastCommand = translit::kGrantham;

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

// A word is checked against the scanner in pieces of at most this many codes.
constexpr uint32_t kMaxSegmentCodes = 64;

bool is_special_sign(uint8_t c) { return c >= kFirstSpecial && c <= kLastSpecialSign; }
bool is_vowel(uint8_t c) { return c >= 'n' && c <= 'y'; }
// Codes spelled together in a word: letters, special signs, and "@" and "^", which take part in spellings.
bool is_word_code(uint8_t c) { return is_letter(c) || is_special_sign(c) || c == '@' || c == '^'; }

template <typename T, size_t N>
bool contains(const T (&table)[N], uint8_t code) {
  return std::find(std::begin(table), std::end(table), code) != std::end(table);
}

const char* soft_spelling(uint8_t code) {
  for (const Spelling& s : kSoft) {
    if (s.code == code) return s.soft;
  }
  return "";
}

bool is_direct_glyph(uint8_t c) { return c == 'Y' || c == 'Z' || (c >= 'a' && c <= 'l'); }

// The letters that show as each direct glyph code, and as the extra sign [m] alone: the codes of the glyph's own
// Unicode text ("ஸ" for [a], "யி" for [Y]).
struct GlyphLetters {
  std::string codes[128];
  GlyphLetters() {
    for (uint8_t c = 'A'; c <= 'z'; ++c) {
      if (!is_direct_glyph(c) && c != translit::kExtraSign) continue;
      const char* text = translit::kTamilGlyphUnicode[c];
      utf8_to_codes(reinterpret_cast<const uint8_t*>(text), std::strlen(text), Utf8Reading{}, codes[c]);
    }
  }
};

const std::string& glyph_letters(uint8_t c) {
  static const GlyphLetters table;
  return table.codes[c];
}

// A word's codes as the scanner could give them, showing the same letters: a direct glyph code becomes the
// letters it shows; a consonant that no vowel code follows, or the extra sign [m] (which Unicode has no sign for),
// takes the inherent a ([n]), as it is drawn.
void normalize_word(const uint8_t* codes, uint32_t count, std::string& out) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
    if (is_direct_glyph(c) || c == translit::kExtraSign) {
      out += glyph_letters(c);
      continue;
    }
    out += static_cast<char>(c);
    if (!is_consonant(c)) continue;
    const uint8_t next = i + 1 < count ? codes[i + 1] : 0;
    if (next == translit::kExtraSign) {
      out += static_cast<char>(translit::kVowelA);
      ++i;
    } else if (!translit::is_vowel_code(next)) {
      out += static_cast<char>(translit::kVowelA);
    }
  }
}

// The spelling of a piece of a word, from the start of a word.
void spell_segment(const uint8_t* codes, uint32_t count, std::string& out) {
  bool word_start = true;
  bool hard = true;
  bool pair_stop = false;      // the stop after a nasal written "n" for the pair
  bool after_special = false;  // a special sign came last: the scanner starts a word, ன is "Nn" again
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t c = codes[i];
    bool pair_nasal = false;
    if (!is_letter(c) && !is_special_sign(c)) {  // "@", "^": as themselves, and the next letter starts a word
      out += static_cast<char>(c);
      hard = word_start = true;
      continue;
    }
    if (i + 1 < count && codes[i + 1] == kPulli) {
      if (c >= 'A' && c <= 'R') hard = contains(kHardAfterPulli, c);
      if (contains(kNasals, c)) {
        hard = false;
        if (i + 2 < count && codes[i + 2] == c - 1) {
          c = 'R';
          pair_nasal = true;
        }
      }
    }
    const char* spelling;
    if (c == kPulli) {
      spelling = i > 0 && is_consonant(codes[i - 1]) ? "" : "q";  // the pulli, or the aaytham
    } else if (pair_nasal && !(word_start && codes[i] == 'R')) {
      spelling = "n";  // even at the start of a word: "ng", "nch", "nd", "nth", "nR" are read as the pair
    } else if (pair_stop && c == 'C') {
      spelling = "ch";  // "ns" would read as ன்ச
    } else if (c >= 'A' && c <= 'J' && hard) {
      spelling = kHard[c - 'A'];
    } else if (is_special_sign(c)) {
      spelling = kSpecialWords[c - kFirstSpecial];
      hard = true;
    } else {
      spelling = soft_spelling(c);
    }
    if (word_start && !(pair_nasal && codes[i] != 'R')) {  // ன before ற keeps "Nn": "nR" would read as ந்ற
      for (const WordStart& w : kWordStart) {
        if (w.code == c) spelling = w.spelling;
      }
    } else if (after_special && c == 'R' && !pair_nasal) {
      spelling = "Nn";
    }
    after_special = is_special_sign(c);
    word_start = false;
    if (c != kPulli) pair_stop = pair_nasal;
    out += spelling;
    if (is_vowel(c)) hard = false;
  }
}

// The first code of the piece that its spelling, followed by a break, does not scan back to; -1 when all do.
// With `at_end`, the spelling is scanned as the end of a text instead, where the last pulli is written without
// the check for a third dead consonant (as the editor scans each line), and must give exactly the piece.
int first_difference(const uint8_t* codes, uint32_t count, bool at_end = false) {
  std::string text;
  spell_segment(codes, count, text);
  if (at_end) {
    uint8_t scanned[3 * kRomanizedCharsPerCode * kMaxSegmentCodes + 1];
    const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text.data()),
                                                    static_cast<uint16_t>(text.size()),
                                                    static_cast<uint32_t>(text.size()), scanned, sizeof scanned);
    return n == count && std::memcmp(scanned, codes, count) == 0 ? -1 : 0;
  }
  text += translit::kBreak;
  uint8_t scanned[3 * (kRomanizedCharsPerCode * kMaxSegmentCodes + 1) + 1];
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text.data()),
                                                  static_cast<uint16_t>(text.size()),
                                                  static_cast<uint32_t>(text.size()), scanned, sizeof scanned);
  for (uint32_t i = 0; i <= count; ++i) {
    const uint8_t expected = i < count ? codes[i] : translit::kBreak;
    if (i >= n || scanned[i] != expected) return static_cast<int>(std::min(i, count - 1));
  }
  return n == count + 1 ? -1 : static_cast<int>(count - 1);
}

// The end of the unit that starts at `i`: a consonant with its vowel code or pulli, or one code.
uint32_t unit_end(const uint8_t* codes, uint32_t count, uint32_t i) {
  if (is_consonant(codes[i]) && i + 1 < count && translit::is_vowel_code(codes[i + 1])) return i + 2;
  return i + 1;
}

// The unit after which a piece that does not scan back (first wrong at `d`) is cut: right after the unit where the
// scan went astray or right before it, whichever scans back and spells the word shorter; else the longest start
// that scans back. A single unit that cannot scan back (a direct glyph code) is kept as it is.
uint32_t cut_unit(const uint8_t* codes, uint32_t start, const uint32_t* ends, uint32_t units, int d) {
  uint32_t k = 0;
  while (k + 1 < units && ends[k] <= start + static_cast<uint32_t>(d)) ++k;
  if (ends[k] == ends[units - 1] && k > 0) --k;
  const auto scans_back = [&](uint32_t u) { return first_difference(codes + start, ends[u] - start) < 0; };
  const auto spelled_size = [&](uint32_t u) {
    std::string text;
    spell_segment(codes + start, ends[u] - start, text);
    spell_segment(codes + ends[u], ends[units - 1] - ends[u], text);
    return text.size();
  };
  const bool after = scans_back(k);
  const bool before = k > 0 && scans_back(k - 1);
  if (after && before) return spelled_size(k - 1) < spelled_size(k) ? k - 1 : k;
  if (after) return k;
  if (before) return k - 1;
  while (k > 0 && !scans_back(k)) --k;
  return k;
}

// The last codes the scanner will have written. Its check for a third dead consonant in a row looks four codes
// back, across word ends and breaks ("க் ஃக்" would lose its last letter), so a piece is checked against them.
struct Tail {
  uint8_t codes[4] = {};
  uint32_t count = 0;

  void push(uint8_t c) { codes[count++ & 3] = c; }
  void push(const uint8_t* c, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) push(c[i]);
  }
  // The code `back` places before the next one; -1 where there is none.
  int at(uint32_t back) const { return back <= count ? codes[(count - back) & 3] : -1; }
};

// Whether the scanner, after `tail`, would take the pulli of one of the first consonants of a piece for a third
// dead consonant in a row: the codes two and four places before it are both pullis (or aaythams).
bool drops_after(const Tail& tail, const uint8_t* piece, uint32_t count) {
  const auto code = [&](int index) { return index >= 0 ? piece[index] : tail.at(static_cast<uint32_t>(-index)); };
  for (int k = 1; k < 4 && k < static_cast<int>(count); ++k) {
    if (piece[k] == kPulli && is_consonant(piece[k - 1]) && code(k - 2) == kPulli && code(k - 4) == kPulli) {
      return true;
    }
  }
  return false;
}

void put_break(std::string& out, Tail& tail) {
  out += translit::kBreak;
  tail.push(translit::kBreak);
}

// A word: cut into pieces that scan back as they are, joined by breaks. A word that ends a line must also scan
// back as the end of a text (the editor scans a line alone, the viewer a paragraph of lines); where the two
// differ ("rch" at the end keeps a third dead consonant), a break after it makes them the same.
void spell_word(const uint8_t* codes, uint32_t count, bool ends_line, std::string& out, Tail& tail) {
  uint32_t start = 0;
  while (start < count) {
    uint32_t ends[kMaxSegmentCodes + 1];  // unit ends from start, within the piece limit
    uint32_t units = 0;
    for (uint32_t i = start; i < count;) {
      const uint32_t e = unit_end(codes, count, i);
      if (e - start > kMaxSegmentCodes) break;
      ends[units++] = i = e;
    }
    uint32_t end = ends[units - 1];
    const int d = first_difference(codes + start, end - start);
    if (d >= 0) end = ends[cut_unit(codes, start, ends, units, d)];
    while (drops_after(tail, codes + start, end - start)) put_break(out, tail);
    spell_segment(codes + start, end - start, out);
    tail.push(codes + start, end - start);
    if (end == count && ends_line && first_difference(codes + start, end - start, true) >= 0) put_break(out, tail);
    start = end;
    if (start < count) put_break(out, tail);
  }
}

}  // namespace

void append_romanized(const uint8_t* codes, std::size_t count, std::string& out) {
  bool tamil = true;
  bool backslash_word = false;
  Tail tail;
  for (std::size_t i = 0; i < count;) {
    const uint8_t c = codes[i];
    if (c == kBackslash) backslash_word = true;
    if (c < 0x41) backslash_word = false;
    if (c == kTamilSwitch) tamil = true;
    if (backslash_word && (c == kTamilSwitch || c == kRomanSwitch)) {
      // Inside a backslash word a command is not read, but the switch byte itself ends the word and switches.
      out += static_cast<char>(c);
      tail.push(c);
      backslash_word = false;
      tamil = c == kTamilSwitch;
      ++i;
    } else if (!backslash_word && tamil && c >= kTamilSwitch && c <= kLastCommand) {
      out += kCommandWords[c - kTamilSwitch];
      tail.push(c == translit::kRomanEscape ? translit::kBreak : c);
      if (c == kRomanSwitch) tamil = false;
      ++i;
    } else if (backslash_word || !tamil || !is_word_code(c)) {
      out += static_cast<char>(c);
      tail.push(c);
      ++i;
    } else {
      std::size_t j = i;
      while (j < count && is_word_code(codes[j])) ++j;
      std::string word;
      normalize_word(codes + i, static_cast<uint32_t>(j - i), word);
      const bool ends_line = j == count || codes[j] == '\r' || codes[j] == '\n';
      spell_word(reinterpret_cast<const uint8_t*>(word.data()), static_cast<uint32_t>(word.size()), ends_line, out,
                 tail);
      // "@" and a digit would read as a numeral.
      if (codes[j - 1] == '@' && j < count && codes[j] >= '0' && codes[j] <= '9') put_break(out, tail);
      i = j;
    }
  }
}

uint32_t codes_to_romanized(const uint8_t* codes, uint32_t count, char* out) {
  thread_local std::string text;
  text.clear();
  append_romanized(codes, count, text);
  std::memcpy(out, text.data(), text.size());
  return static_cast<uint32_t>(text.size());
}

}  // namespace encodings
