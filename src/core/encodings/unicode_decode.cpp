// The UTF-8 decoder (see unicode_decode.h). A Tamil unit is a consonant with its sign, an independent vowel, the
// aaytham or a sign of the numeral table; whatever else the Tamil block holds, and a sign where no consonant takes
// it, is written as an escape in a Roman passage, so nothing is dropped.
#include "core/encodings/unicode_decode.h"

#include "core/encodings/roman_text.h"
#include "core/encodings/tamil_letters.h"
#include "core/encodings/utf8.h"
#include "core/translit/codes.h"

namespace encodings {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// ASCII that the scanner passes as a literal code and after which it holds no spelling context: it stays in
// the Tamil passage. Letters, "@" and "^" (parts of spellings), "_" (a break that shows nothing), the backslash
// and DEL are Roman; NUL needs the escape.
bool is_neutral(uint32_t cp) {
  if (cp == 0 || cp > 0x7E) return false;
  if (cp < 0x40) return true;
  return cp == '[' || cp == ']' || cp == '`' || cp == '{' || cp == '|' || cp == '}' || cp == '~';
}

bool is_line_end(uint32_t cp) { return cp == '\r' || cp == '\n'; }

struct Decoder {
  const uint8_t* text;
  std::size_t length;
  const Utf8Reading& reading;
  std::string& out;
  bool roman = false;
  // A run of neutral characters already looked at: up to where, and whether it stays in the Roman passage.
  std::size_t neutral_end = 0;
  bool neutral_roman = false;

  bool allows(VowelSigns form) const { return reading.only_form == nullptr || *reading.only_form == form; }

  uint32_t code_point_at(std::size_t at, uint8_t* size) const {
    uint32_t cp = 0;
    *size = at < length ? read_utf8(text + at, length - at, &cp) : 0;
    return *size == 0 ? 0xFFFFFFFF : cp;
  }
  bool tamil_at(std::size_t at, uint32_t cp) const {
    uint8_t size;
    return code_point_at(at, &size) == cp && size == 3;
  }

  void open_roman() {
    if (!roman) out += static_cast<char>(translit::kRomanSwitch);
    roman = true;
  }
  void close_roman() {
    if (roman) out += static_cast<char>(translit::kTamilSwitch);
    roman = false;
  }

  // The codes of a Tamil unit at `at` (code point cp), appended; its length in bytes, 0 when it is none.
  std::size_t tamil_unit(std::size_t at, uint32_t cp) {
    const TamilLetter letter = tamil_letter(cp);
    std::size_t next = at + 3;
    switch (letter.kind) {
      case TamilKind::kConsonant: {
        uint8_t consonant = letter.code;
        if (cp == kLetterSa && tamil_at(next, kVirama) && tamil_at(next + 3, kLetterRa) &&
            tamil_at(next + 6, kSignIi)) {
          out += static_cast<char>(0xAF);  // ஸ்ரீ, as "sri" reads
          return next + 9 - at;
        }
        if (cp == kLetterKa && tamil_at(next, kVirama) && tamil_at(next + 3, kLetterSsa)) {
          consonant = 'X';
          next += 6;
        }
        out += static_cast<char>(consonant);
        uint8_t size;
        const uint32_t sign_cp = code_point_at(next, &size);
        const TamilLetter sign = tamil_letter(sign_cp);
        uint8_t vowel = translit::kVowelA;
        if (sign.kind == TamilKind::kSign) {
          vowel = sign.code;
          next += 3;
          const uint8_t two_part = two_part_vowel(sign_cp, next);
          if (two_part != 0) {
            if (allows(VowelSigns::kSplit)) {
              vowel = two_part;
              next += 3;
            } else {
              vowel = translit::kVowelA;
              next -= 3;  // the bare consonant; the two signs become escapes
            }
          } else if (is_whole_two_part(sign_cp) && !allows(VowelSigns::kJoined)) {
            vowel = translit::kVowelA;
            next -= 3;
          }
        }
        out += static_cast<char>(vowel);
        return next - at;
      }
      case TamilKind::kVowel: {
        const uint8_t two_part = two_part_vowel(cp, next);
        if (two_part != 0 && allows(VowelSigns::kSplit)) {
          out += static_cast<char>(two_part);
          return 6;
        }
        if (is_whole_two_part(cp) && !allows(VowelSigns::kJoined)) return 0;
        out += static_cast<char>(letter.code);
        return 3;
      }
      case TamilKind::kAaytham:
      case TamilKind::kSpecial:
        out += static_cast<char>(letter.code);
        return 3;
      default:
        return 0;
    }
  }

  // The vowel code when `first` and the code point at `at` are the two parts of one vowel, else 0.
  uint8_t two_part_vowel(uint32_t first, std::size_t at) const {
    for (const TwoPartVowel& v : kTwoPartVowels) {
      if (v.first == first && tamil_at(at, v.second)) return v.code;
    }
    return 0;
  }
  static bool is_whole_two_part(uint32_t cp) {
    for (const TwoPartVowel& v : kTwoPartVowels) {
      if (v.whole == cp) return true;
    }
    return false;
  }

  // Whether a Tamil unit starts at `at` (without writing it).
  bool tamil_unit_starts(std::size_t at) const {
    uint8_t size;
    const uint32_t cp = code_point_at(at, &size);
    const TamilKind kind = tamil_letter(cp).kind;
    if (kind == TamilKind::kVowel && is_whole_two_part(cp)) return allows(VowelSigns::kJoined);
    return kind == TamilKind::kConsonant || kind == TamilKind::kVowel || kind == TamilKind::kAaytham ||
           kind == TamilKind::kSpecial;
  }

  // Whether the neutral character at `at` stays in the open Roman passage: no Tamil follows before the end of the
  // line.
  bool neutral_stays_roman(std::size_t at) {
    if (at < neutral_end) return neutral_roman;
    std::size_t end = at;
    while (end < length && text[end] < 0x80 && is_neutral(text[end]) && !is_line_end(text[end])) ++end;
    neutral_end = end;
    neutral_roman = end == length || is_line_end(text[end]) || !tamil_unit_starts(end);
    return neutral_roman;
  }

  // A character of a Roman passage.
  void put_roman(std::size_t at, uint32_t cp) {
    uint32_t ignored;
    if (cp == '<' && read_escape(text + at, length - at, &ignored) != 0) {
      append_escape(out, cp);  // literal text that would read as an escape
      return;
    }
    const int byte = roman_byte_of(cp);
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      append_escape(out, cp);
    }
  }

  Utf8Result run() {
    std::size_t at = 0;
    while (at < length) {
      uint8_t size;
      const uint32_t cp = code_point_at(at, &size);
      if (size == 0) {
        if (!reading.replace_invalid) return Utf8Result{false, at};
        open_roman();
        append_escape(out, kReplacement);
        ++at;
        continue;
      }
      if (size == 3 && cp >= kTamilBlockFirst && cp <= kTamilBlockLast) {
        const std::size_t mark = out.size();
        const bool was_roman = roman;
        close_roman();
        const std::size_t consumed = tamil_unit(at, cp);
        if (consumed != 0) {
          at += consumed;
          continue;
        }
        out.resize(mark);  // not a unit: an escape in the Roman passage
        roman = was_roman;
      }
      if (is_neutral(cp)) {
        if (roman && (is_line_end(cp) || !neutral_stays_roman(at))) close_roman();
        if (roman) {
          put_roman(at, cp);
        } else {
          out += static_cast<char>(cp);
        }
      } else {
        open_roman();
        put_roman(at, cp);
      }
      at += size;
    }
    close_roman();
    return Utf8Result{};
  }
};

}  // namespace

Utf8Result utf8_to_codes(const uint8_t* text, std::size_t length, const Utf8Reading& reading, std::string& codes) {
  Decoder decoder{text, length, reading, codes};
  return decoder.run();
}

VowelSignCount count_vowel_signs(const uint8_t* text, std::size_t length) {
  VowelSignCount count;
  std::size_t at = 0;
  uint32_t previous = 0;
  while (at < length) {
    uint32_t cp = 0;
    const uint8_t size = read_utf8(text + at, length - at, &cp);
    if (size == 0) {
      ++at;
      previous = 0;
      continue;
    }
    for (const TwoPartVowel& v : kTwoPartVowels) {
      if (cp == v.whole) ++count.joined;
      if (cp == v.second && previous == v.first) ++count.split;
    }
    previous = cp;
    at += size;
  }
  return count;
}

}  // namespace encodings
