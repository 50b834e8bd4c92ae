// Text of any format to phonetic codes (see encodings.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "core/encodings/encodings.h"
#include "core/encodings/romanized_scan.h"

namespace encodings {

// Picks a converter by format and returns how many codes it wrote, at most capacity. The three
// formats tested first go straight into codes when the bound below fits; everything else is built
// in a per-thread string and then copied.
uint32_t text_to_codes(Format format, const uint8_t* text, uint32_t length, uint8_t* codes, uint32_t capacity) {
  if (format == Format::kMylai || format == Format::kQel || format == Format::kTty) {
    // The 64-bit product keeps a long text from wrapping round and passing this test.
    if (kFontCodesPerByte * static_cast<uint64_t>(length) <= capacity) {
      return font_text_to_codes(text, length, codes, format);
    }
  }
  thread_local std::string out;
  out.clear();
  switch (format) {
    case Format::kRomanized:
      scan_romanized_text(text, length, out);
      break;
    case Format::kUnicode:
      utf8_to_codes(text, length, Utf8Reading{nullptr, true}, out);
      break;
    default: {
      out.resize(kFontCodesPerByte * static_cast<std::size_t>(length));
      out.resize(font_text_to_codes(text, length, reinterpret_cast<uint8_t*>(out.data()), format));
      break;
    }
  }
  // A longer result is cut to its first capacity codes, with no error reported.
  const uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(out.size(), capacity));
  std::memcpy(codes, out.data(), n);
  return n;
}

}  // namespace encodings
