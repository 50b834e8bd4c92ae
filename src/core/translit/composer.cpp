// The composer's single pass over the codes, with table lookups only (codes.h holds every table it reads).
#include "core/translit/composer.h"

#include <cstring>

namespace translit {
namespace {

// Writes whole units into the caller's area; once a unit does not fit, nothing more is written.
struct GlyphWriter {
  uint8_t* out;
  uint16_t capacity;
  uint16_t count = 0;
  bool full = false;

  void put(const uint8_t* units, uint16_t n) {
    if (full || n > capacity - count) {
      full = true;
      return;
    }
    std::memcpy(out + count, units, n);
    count = static_cast<uint16_t>(count + n);
  }
  void put(uint8_t glyph) { put(&glyph, 1); }
  void put_marker(const char* marker) { put(reinterpret_cast<const uint8_t*>(marker), kMarkerLength); }
};

// The glyphs of one letter code, taking the consonant's vowel code from codes[*i + 1] when there is one.
uint16_t compose_letter(const uint8_t* codes, uint16_t count, uint16_t* i, bool old_style, uint8_t glyphs[3]) {
  const uint8_t c = codes[*i];
  if (is_consonant(c)) {
    const uint8_t base = kConsonantBaseGlyph[c - kFirstConsonant];
    if (*i + 1 >= count || !is_vowel_code(codes[*i + 1])) {
      glyphs[0] = base;  // last code of the call, or no vowel code after it: the bare consonant
      return 1;
    }
    const uint8_t v = codes[++*i];
    const VowelSign& sign = kVowelSigns[v - kExtraSign];
    uint16_t n = 0;
    if (sign.before != kNoGlyph) glyphs[n++] = sign.before;
    glyphs[n++] = static_cast<uint8_t>(base + sign.addend);
    if (sign.after != kNoGlyph) glyphs[n++] = sign.after;
    if (old_style) {
      for (const OldStyleForm& form : kOldStyleForms) {
        if (form.consonant == c && form.vowel == v) {
          --n;
          glyphs[n - 1] = form.glyph;
          break;
        }
      }
    }
    return n;
  }
  if (c >= kVowelA && c <= kVowelAu) {
    glyphs[0] = kVowelGlyph[c - kVowelA];
    if (c != kVowelAu) return 1;
    glyphs[1] = kAuLengthMark;
    return 2;
  }
  glyphs[0] = c == kPulli ? kAaythamGlyph : c;  // aaytham, or a direct glyph code drawn as itself
  return 1;
}

}  // namespace

void set_tamil_passage(ComposerState& state) { state = ComposerState{}; }

uint16_t codes_to_glyphs(ComposerState& state, const uint8_t* codes, uint16_t count, uint8_t* out,
                         uint16_t capacity, bool old_style, bool* old_style_after) {
  GlyphWriter w{out, capacity};
  if (count > 0 && (state.passage == Passage::kRoman || state.backslash_word)) w.put_marker(kRomanMarker);
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
    if (c == kOldStyleOn || c == kOldStyleOff) {
      old_style = c == kOldStyleOn;
      continue;
    }
    if (state.backslash_word) {
      if (c == kRomanSwitch) {  // the Roman font is in force already
        state.backslash_word = false;
        state.passage = Passage::kRoman;
        continue;
      }
      if (c >= 0x41 && c != kTamilSwitch) {
        w.put(c);
        continue;
      }
      state.backslash_word = false;  // the word ends before the first code below 0x41
      if (c != kTamilSwitch) w.put_marker(kTamilMarker);
    }
    if (c == kTamilSwitch) {
      w.put_marker(kTamilMarker);
      state.passage = Passage::kTamil;
    } else if (c == kRomanSwitch) {
      w.put_marker(kRomanMarker);
      state.passage = Passage::kRoman;
    } else if (state.passage == Passage::kRoman) {
      w.put(c);
    } else if (c == kBackslash) {
      w.put_marker(kRomanMarker);
      w.put(c);
      state.backslash_word = true;
    } else if (c >= kFirstSpecial && c <= kLastSpecial) {
      w.put(kSpecialSignGlyph[c - kFirstSpecial]);
    } else if (c == kRomanEscape || c == kGrantham) {
      // shows nothing; the rest of the line is still drawn
    } else if (!is_letter(c)) {
      w.put(c);
    } else {
      uint8_t glyphs[3];
      const uint16_t n = compose_letter(codes, count, &i, old_style, glyphs);
      w.put(glyphs, n);
    }
  }
  if (old_style_after != nullptr) *old_style_after = old_style;
  return w.count;
}

}  // namespace translit
