// The decoder of the two font encodings (see font_decode.h). The output is built in place: separate signs
// replace or change codes already written, prefix signs wait for the next consonant.
#include "core/encodings/font_decode.h"

#include "core/encodings/font_tables.h"
#include "core/translit/codes.h"

namespace encodings {
namespace {

constexpr uint8_t kNone = 0;

bool is_consonant(uint8_t code) { return code >= 'A' && code <= 'X'; }

bool is_ascii_letter(uint8_t byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }
// Bytes that stay in an English passage when another English word follows them.
bool joins_english_words(uint8_t byte) { return byte >= 0x20 && byte < 0x7F && byte != '\\'; }

// Whether the bytes from `i` on are joining bytes and then an English word.
bool english_word_follows(const uint8_t* text, uint32_t length, uint32_t i) {
  while (i < length && joins_english_words(text[i]) && !is_ascii_letter(text[i])) ++i;
  return i < length && is_ascii_letter(text[i]);
}

GlyphByte look_up(uint8_t byte, Format format) {
  if (format == Format::kQel) {
    if (byte >= 0x80) return kQelTable[byte - 0x80];
  } else if (byte >= 0x20 && byte <= 0x7F) {
    return kMylaiTable[byte - 0x20];
  }
  return GlyphByte{byte, 0, kHasLetter};
}

// True when the glyph attaches a sign that follows its consonant (pulli, aa, i, ii, u, uu) to the glyph
// before it; a ள before such a glyph is the letter, not the length mark of au.
bool attaches_following_sign(GlyphByte g) {
  if (g.has != kHasVowel) return false;
  switch (g.vowel) {
    case 'z': case 'o': case 'p': case 'q': case 'r': case 's': return true;
    default: return false;
  }
}

}  // namespace

uint32_t font_text_to_codes(const uint8_t* text, uint32_t length, uint8_t* codes, Format format) {
  uint32_t n = 0;
  uint32_t floor = 0;  // codes before this belong to an English passage: the signs' edits never reach them
  bool english = false;
  uint8_t pending = kNone;
  for (uint32_t i = 0; i < length; ++i) {
    if (format == Format::kQel && text[i] < 0x80) {
      if (is_ascii_letter(text[i])) {
        if (!english) codes[n++] = translit::kRomanSwitch;
        english = true;
        codes[n++] = text[i];
        continue;
      }
      if (english && joins_english_words(text[i]) && english_word_follows(text, length, i)) {
        codes[n++] = text[i];
        continue;
      }
    }
    if (english) {
      codes[n++] = translit::kTamilSwitch;
      floor = n;
      english = false;
    }
    // A backslash stands for itself, as every Roman byte of the encoding does: alone in a Roman passage of its
    // own, so that the codes after it are not taken for the letters of a backslash word (as "\rm..." they could
    // not even be written as Romanized text).
    if (format == Format::kQel && text[i] == '\\') {
      codes[n++] = translit::kRomanSwitch;
      codes[n++] = text[i];
      codes[n++] = translit::kTamilSwitch;
      floor = n;
      continue;
    }
    const GlyphByte g = look_up(text[i], format);
    if (g.has == 0) continue;
    bool has_letter = (g.has & kHasLetter) != 0;
    bool has_vowel = (g.has & kHasVowel) != 0;
    uint8_t l = g.letter;
    uint8_t v = g.vowel;

    // The aa sign: with a pending e or E sign it makes o or O; as a separate glyph it changes what is before.
    if (has_vowel && v == 'o') {
      if (has_letter && pending != kNone) {
        v = static_cast<uint8_t>(pending + 3);
        pending = kNone;
      } else if (!has_letter && n > floor) {
        if (codes[n - 1] == 'r') {
          codes[n - 1] = 's';
          has_vowel = false;
        } else {
          uint8_t removed = codes[--n];
          if (removed == 't') v = 'w';
          if (removed == 'u') v = 'x';
        }
      }
    }
    // The inherent a takes the pending prefix sign.
    if (has_vowel && v == 'n' && pending != kNone) {
      v = pending;
      pending = kNone;
    }
    // A separate i, ii, u, uu sign or pulli replaces the inherent a (or whatever was written last).
    if (!has_letter && has_vowel && n > floor && (v == 'p' || v == 'q' || v == 'r' || v == 's' || v == 'z')) --n;
    // The signs e, E and ai are drawn before their consonant: they wait for it.
    if (!has_letter && has_vowel && (v == 't' || v == 'u' || v == 'v')) {
      pending = v;
      has_vowel = false;
    }
    // ள as the length mark of au: the bare ள glyph after a consonant with e, or after the independent vowel o,
    // unless the next glyph attaches a following sign to it (then, as when the glyph carries a sign of its own,
    // it is the letter ள).
    if (has_letter && l == 'P' && n > floor) {
      bool letter_follows = (g.has & kHasVowel && g.vowel != 'n') ||
                            (i + 1 < length && attaches_following_sign(look_up(text[i + 1], format)));
      uint8_t last = codes[n - 1];
      bool after_e = last == 't';
      bool after_o = last == 'w' && (n == floor + 1 || !is_consonant(codes[n - 2]));
      if (!letter_follows && (after_e || after_o)) {
        --n;
        has_letter = false;
        v = 'y';
        has_vowel = true;
      }
      if (n >= floor + 2 && codes[n - 2] == 'v') {
        n -= 2;
        l = 'y';
        has_letter = true;
        v = 'z';
        has_vowel = true;
      }
    }
    if (has_letter) codes[n++] = l;
    if (has_vowel) codes[n++] = v;
  }
  if (english) codes[n++] = translit::kTamilSwitch;
  return n;
}

}  // namespace encodings
