// Whole-text conversions between UTF-8 and Romanized Tamil (see unicode_text.h).
#include "core/encodings/unicode_text.h"

#include <algorithm>
#include <cstring>

#include "core/encodings/roman_text.h"
#include "core/encodings/romanize.h"
#include "core/encodings/romanized_scan.h"
#include "core/encodings/tamil_letters.h"
#include "core/encodings/utf8.h"
#include "core/translit/codes.h"
#include "core/translit/unicode.h"

namespace encodings {
namespace {

// Converts whole texts between UTF-8 and Romanized Tamil, with phonetic codes as the step between.
// Both directions cut the text after each LF and refill one code buffer per line: UTF-8 goes
// through utf8_to_codes and append_romanized, Romanized text through scan_romanized_text and
// append_unicode. The UnicodeForm taken from the original by unicode_form_of has to be passed both
// ways for the byte order mark and the joined or split vowels to come back. append_unicode picks
// out the escapes itself and leaves the codes between them to append_tamil.
constexpr uint8_t kBom[3] = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kUnicodeChunkCodes = 4096;  // codes converted at once by codes_to_unicode

bool starts_with_bom(const uint8_t* text, std::size_t length) {
  return length >= 3 && std::memcmp(text, kBom, 3) == 0;
}

// A sequence cut by the end of the bytes: a lead byte and fewer continuation bytes than it needs, nothing wrong
// in what is there.
bool is_cut_sequence(const uint8_t* text, std::size_t available) {
  uint8_t padded[4] = {0, 0x80, 0x80, 0x80};
  if (available == 0 || available >= 4) return false;
  std::memcpy(padded, text, available);
  uint32_t cp;
  return read_utf8(padded, 4, &cp) > available;
}

// Codes of Tamil text in UTF-8, with ொ ோ ௌ ஔ in the form given (codes_to_unicode writes one code point).
void append_tamil(translit::ComposerState& state, const uint8_t* codes, std::size_t count, VowelSigns form,
                  std::string& out) {
  // Room for the longest output of one chunk. The chunk limit also keeps n within the 16-bit count
  // passed to codes_to_unicode.
  char text[translit::kMaxUnicodeBytesPerCode * kUnicodeChunkCodes];
  for (std::size_t start = 0; start < count;) {
    std::size_t n = std::min(count - start, kUnicodeChunkCodes);
    // Never cut a consonant from its vowel code.
    if (start + n < count && n > 1 && translit::is_consonant(codes[start + n - 1])) --n;
    const uint32_t written =
        translit::codes_to_unicode(state, codes + start, static_cast<uint16_t>(n), text, sizeof text);
    if (form == VowelSigns::kJoined) {
      out.append(text, written);
    } else {
      // The split form is made by decoding the output again and replacing whole letters: U+0BCA,
      // three bytes, becomes U+0BC6 U+0BBE, six bytes.
      const auto* bytes = reinterpret_cast<const uint8_t*>(text);
      for (uint32_t at = 0; at < written;) {
        uint32_t cp = 0;
        const uint8_t size = read_utf8(bytes + at, written - at, &cp);
        const TwoPartVowel* split = nullptr;
        for (const TwoPartVowel& v : kTwoPartVowels) {
          if (size == 3 && v.whole == cp) split = &v;
        }
        if (split != nullptr) {
          append_utf8(out, split->first);
          append_utf8(out, split->second);
        } else {
          // Anything else is copied unchanged; a byte that does not decode counts as one, so the
          // loop still moves on.
          out.append(text + at, size == 0 ? 1 : size);
        }
        at += size == 0 ? 1 : size;
      }
    }
    start += n;
  }
}

}  // namespace

UnicodeForm unicode_form_of(const uint8_t* text, std::size_t length) {
  UnicodeForm form;
  form.byte_order_mark = starts_with_bom(text, length);
  const VowelSignCount count = count_vowel_signs(text, length);
  form.vowel_signs = count.split > count.joined ? VowelSigns::kSplit : VowelSigns::kJoined;
  return form;
}

bool holds_utf8_tamil(const uint8_t* bytes, std::size_t length) {
  std::size_t at = starts_with_bom(bytes, length) ? 3 : 0;
  bool tamil = false;
  while (at < length) {
    // ASCII is valid and holds no Tamil: runs of it are passed eight bytes at a time (a whole Romanized file is
    // looked at here when it is opened).
    for (uint64_t eight = 0; at + 8 <= length; at += 8) {
      std::memcpy(&eight, bytes + at, 8);
      // A set top bit marks a byte of 0x80 or more; these eight bytes are then left to the single
      // steps below.
      if ((eight & 0x8080808080808080ull) != 0) break;
    }
    if (at < length && bytes[at] < 0x80) {
      ++at;
      continue;
    }
    if (at >= length) break;
    uint32_t cp = 0;
    const uint8_t size = read_utf8(bytes + at, length - at, &cp);
    if (size == 0) return tamil && is_cut_sequence(bytes + at, length - at);
    if (cp >= kTamilBlockFirst && cp <= kTamilBlockLast) tamil = true;
    at += size;
  }
  return tamil;
}

Utf8Result unicode_to_romanized(const uint8_t* text, std::size_t length, const UnicodeForm& form,
                                std::string& romanized) {
  std::size_t start = form.byte_order_mark && starts_with_bom(text, length) ? 3 : 0;
  // The reading points into form, so form must outlive the loop; false makes an invalid byte stop
  // the conversion instead of becoming an escape.
  const Utf8Reading reading{&form.vowel_signs, false};
  std::string codes;
  while (start < length) {
    const auto* lf = static_cast<const uint8_t*>(std::memchr(text + start, '\n', length - start));
    const std::size_t end = lf == nullptr ? length : static_cast<std::size_t>(lf - text) + 1;
    codes.clear();
    const Utf8Result line = utf8_to_codes(text + start, end - start, reading, codes);
    // error_offset counts from the start of the line: 4 in a line that begins at 10 is reported as
    // 14.
    if (!line.valid) return Utf8Result{false, start + line.error_offset};
    append_romanized(reinterpret_cast<const uint8_t*>(codes.data()), codes.size(), romanized);
    start = end;
  }
  return Utf8Result{};
}

void romanized_to_unicode(const uint8_t* text, std::size_t length, const UnicodeForm& form, std::string& unicode) {
  if (form.byte_order_mark) unicode.append(reinterpret_cast<const char*>(kBom), 3);
  std::string codes;
  std::size_t start = 0;
  while (start < length) {
    const auto* lf = static_cast<const uint8_t*>(std::memchr(text + start, '\n', length - start));
    const std::size_t end = lf == nullptr ? length : static_cast<std::size_t>(lf - text) + 1;
    codes.clear();
    scan_romanized_text(text + start, end - start, codes);
    // A new state for each line matches scan_romanized_text, which also starts every call in a
    // Tamil passage, so a Roman passage left open on one line does not reach the next.
    translit::ComposerState state;
    translit::set_tamil_passage(state);
    append_unicode(state, reinterpret_cast<const uint8_t*>(codes.data()), codes.size(), form.vowel_signs, unicode);
    start = end;
  }
}

void append_unicode(translit::ComposerState& state, const uint8_t* codes, std::size_t count, VowelSigns form,
                    std::string& out) {
  // An earlier call may have left a Roman passage open, and escapes are read only inside one.
  bool roman = state.passage == translit::Passage::kRoman;
  std::size_t chunk = 0;  // codes not yet converted
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
    if (c == translit::kRomanSwitch) roman = true;
    if (c == translit::kTamilSwitch) roman = false;
    uint32_t cp = 0;
    const std::size_t size = roman && c == '<' ? read_escape(codes + i, count - i, &cp) : 0;
    if (size == 0) continue;
    // The codes waiting before the escape go out first, which keeps the order and takes state past
    // any passage switch among them.
    append_tamil(state, codes + chunk, i - chunk, form, out);
    append_utf8(out, cp);
    // The loop's own ++i supplies the last step: an escape of 8 codes at 5 sets i to 12 and chunk
    // to 13, and the scan resumes at 13.
    i += size - 1;
    chunk = i + 1;
  }
  append_tamil(state, codes + chunk, count - chunk, form, out);
}

}  // namespace encodings
