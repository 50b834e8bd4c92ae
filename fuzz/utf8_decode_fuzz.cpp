// Any bytes read as UTF-8 into phonetic codes. Invalid UTF-8 is refused exactly where the bytes stop being valid;
// valid text, decoded in either form of ொ ோ ௌ ஔ, gives back the same bytes when the codes are written in that form;
// read for display (invalid bytes replaced) it never fails and stays within its room.
#include <string>

#include "core/encodings/unicode_decode.h"
#include "core/encodings/unicode_text.h"
#include "core/encodings/utf8.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Where the bytes stop being valid, read one code point at a time.
  size_t valid_end = 0;
  for (uint32_t cp; valid_end < size;) {
    const uint8_t n = encodings::read_utf8(data + valid_end, size - valid_end, &cp);
    if (n == 0) break;
    valid_end += n;
  }
  for (const encodings::VowelSigns form : {encodings::VowelSigns::kJoined, encodings::VowelSigns::kSplit}) {
    std::string codes;
    const encodings::Utf8Result r = encodings::utf8_to_codes(data, size, encodings::Utf8Reading{&form, false}, codes);
    FUZZ_CHECK(r.valid == (valid_end == size));
    if (!r.valid) {
      FUZZ_CHECK(r.error_offset == valid_end);
      continue;
    }
    FUZZ_CHECK(codes.size() <= encodings::kMaxCodesPerUtf8Byte * size);
    translit::ComposerState state;
    std::string back;
    encodings::append_unicode(state, reinterpret_cast<const uint8_t*>(codes.data()), codes.size(), form, back);
    FUZZ_CHECK(back == std::string(reinterpret_cast<const char*>(data), size));
  }
  std::string shown;
  FUZZ_CHECK(encodings::utf8_to_codes(data, size, encodings::Utf8Reading{nullptr, true}, shown).valid);
  FUZZ_CHECK(shown.size() <= encodings::kMaxCodesPerUtf8Byte * size);
  return 0;
}
