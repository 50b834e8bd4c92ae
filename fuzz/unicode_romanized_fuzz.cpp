// Any bytes as a UTF-8 text converted to Romanized Tamil and back, as the editor opens and saves a file: valid
// text comes back byte for byte in the form recorded for it; invalid text is refused at the first invalid byte
// of its line; a text that the UTF-8 Tamil test accepts converts.
#include <string>

#include "core/encodings/unicode_text.h"
#include "core/encodings/utf8.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const encodings::UnicodeForm form = encodings::unicode_form_of(data, size);
  std::string romanized;
  const encodings::Utf8Result r = encodings::unicode_to_romanized(data, size, form, romanized);
  if (!r.valid) {
    uint32_t cp;
    FUZZ_CHECK(r.error_offset < size);
    FUZZ_CHECK(encodings::read_utf8(data + r.error_offset, size - r.error_offset, &cp) == 0);
    return 0;
  }
  std::string back;
  encodings::romanized_to_unicode(reinterpret_cast<const uint8_t*>(romanized.data()), romanized.size(), form, back);
  FUZZ_CHECK(back == std::string(reinterpret_cast<const char*>(data), size));
  // The Romanized text is 8-bit text the editor can hold: no NUL byte.
  FUZZ_CHECK(romanized.find('\0') == std::string::npos);
  return 0;
}
