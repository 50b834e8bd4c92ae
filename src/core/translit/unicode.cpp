// Unicode conversion over the same tables the composer and the font generator use: a consonant's text is that of
// its glyph (the base glyph, or the combined glyph its vowel code selects), so what is drawn and what is
// converted cannot drift apart.
#include "core/translit/unicode.h"

#include <cstring>

#include "core/translit/glyph_unicode.h"

namespace translit {
namespace {

// The vowel sign written after a consonant, by following code [m]..[z]; nullptr where the combined glyph (the
// base glyph plus the sign's addend) already holds the consonant with its sign.
constexpr const char* kVowelSignText[14] = {
  // m   n   o     p        q        r        s        t     u     v     w     x     y     z
    "", "", "ா", nullptr, nullptr, nullptr, nullptr, "ெ", "ே", "ை", "ொ", "ோ", "ௌ", nullptr,
};

// The special signs 0xA0 .. 0xB2. The pillaiyaar suzhi has no Unicode sign; it is written as உ, as it is typed.
constexpr const char* kSpecialSignText[19] = {
    "௦", "௧", "௨", "௩", "௪", "௫", "௬", "௭", "௮", "௯",    // numerals 0 .. 9
    "உ",   // pillaiyaar suzhi
    "௴",   // month sign
    "௵",   // year sign
    "௸",   // "as above"
    "ௐ",   // Om
    "ஸ்ரீ",  // Shri
    "ணா", "றா", "னா",  // old-style letters, in their modern spelling
};

constexpr const char* kAuText = "ஔ";  // au alone: one letter, though the font draws it as ஒ and a length mark

struct TextWriter {
  char* out;
  uint32_t capacity;
  uint32_t count = 0;
  bool full = false;

  void put(const char* text, std::size_t n) {
    if (full || n > capacity - count) {
      full = true;
      return;
    }
    std::memcpy(out + count, text, n);
    count += static_cast<uint32_t>(n);
  }
  void put(const char* text) { put(text, std::strlen(text)); }
  void put_char(uint8_t c) { put(reinterpret_cast<const char*>(&c), 1); }
  // A character as the Roman font shows it: ASCII and control characters as themselves, the rest as code page 437.
  void put_roman(uint8_t c) {
    if (c < 0x80) {
      put_char(c);
    } else {
      put(kRomanGlyphUnicode[c]);
    }
  }
};

void put_letter(TextWriter& w, const uint8_t* codes, uint16_t count, uint16_t* i) {
  const uint8_t c = codes[*i];
  if (is_consonant(c)) {
    const uint8_t base = kConsonantBaseGlyph[c - kFirstConsonant];
    if (*i + 1 >= count || !is_vowel_code(codes[*i + 1])) {
      w.put(kTamilGlyphUnicode[base]);
      return;
    }
    const uint8_t v = codes[++*i];
    const char* sign = kVowelSignText[v - kExtraSign];
    if (sign == nullptr) {
      w.put(kTamilGlyphUnicode[static_cast<uint8_t>(base + kVowelSigns[v - kExtraSign].addend)]);
    } else {
      char text[kMaxUnicodeBytesPerCode + 1];
      const std::size_t a = std::strlen(kTamilGlyphUnicode[base]);
      const std::size_t b = std::strlen(sign);
      std::memcpy(text, kTamilGlyphUnicode[base], a);
      std::memcpy(text + a, sign, b);
      w.put(text, a + b);  // one unit, so a consonant is never written without its sign
    }
    return;
  }
  if (c == kVowelAu) {
    w.put(kAuText);
  } else if (c >= kVowelA && c <= kVowelAu) {
    w.put(kTamilGlyphUnicode[kVowelGlyph[c - kVowelA]]);
  } else if (c == kPulli) {
    w.put(kTamilGlyphUnicode[kAaythamGlyph]);
  } else {
    w.put(kTamilGlyphUnicode[c]);  // direct glyph code
  }
}

}  // namespace

uint32_t codes_to_unicode(ComposerState& state, const uint8_t* codes, uint16_t count, char* out,
                          uint32_t capacity) {
  TextWriter w{out, capacity};
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
    if (c == kOldStyleOn || c == kOldStyleOff) continue;
    if (state.backslash_word) {
      if (c == kRomanSwitch) {
        state.backslash_word = false;
        state.passage = Passage::kRoman;
        continue;
      }
      if (c >= 0x41 && c != kTamilSwitch) {
        w.put_roman(c);
        continue;
      }
      state.backslash_word = false;
    }
    if (c == kTamilSwitch) {
      state.passage = Passage::kTamil;
    } else if (c == kRomanSwitch) {
      state.passage = Passage::kRoman;
    } else if (state.passage == Passage::kRoman) {
      w.put_roman(c);
    } else if (c == kBackslash) {
      w.put_char(c);
      state.backslash_word = true;
    } else if (c >= kFirstSpecial && c <= kLastSpecial) {
      w.put(kSpecialSignText[c - kFirstSpecial]);
    } else if (c == kRomanEscape || c == kGrantham) {
      // markup: nothing
    } else if (is_letter(c)) {
      put_letter(w, codes, count, &i);
    } else if (kTamilGlyphUnicode[c] != nullptr) {
      w.put(kTamilGlyphUnicode[c]);  // a literal code, as the Tamil font draws it
    } else if (c < 0x20) {
      w.put_char(c);  // control characters (tab, a lone carriage return) pass through
    }
  }
  return w.count;
}

}  // namespace translit
