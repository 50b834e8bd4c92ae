// Any bytes as a UTF-8 text converted to Romanized Tamil and back, as the editor opens and saves a file: valid
// text comes back byte for byte in the form recorded for it; invalid text is refused at the first invalid byte
// of its line; no NUL in the Romanized text. An odd first byte makes the rest a text of Tamil code points (each
// byte below 0x80 one of the Tamil block, the others ASCII), so that the fuzzer spends its time on Tamil.
#include <string>

#include "core/encodings/unicode_text.h"
#include "core/encodings/utf8.h"
#include "fuzz_input.h"

namespace {

void check_round_trip(const uint8_t* data, size_t size) {
  const encodings::UnicodeForm form = encodings::unicode_form_of(data, size);
  std::string romanized;
  const encodings::Utf8Result r = encodings::unicode_to_romanized(data, size, form, romanized);
  if (!r.valid) {
    uint32_t cp;
    FUZZ_CHECK(r.error_offset < size);
    FUZZ_CHECK(encodings::read_utf8(data + r.error_offset, size - r.error_offset, &cp) == 0);
    return;
  }
  std::string back;
  encodings::romanized_to_unicode(reinterpret_cast<const uint8_t*>(romanized.data()), romanized.size(), form, back);
  FUZZ_CHECK(back == std::string(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(romanized.find('\0') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  if ((in.byte() & 1) == 0) {
    check_round_trip(in.rest(), in.remaining());
    return 0;
  }
  std::string text;
  while (!in.empty()) {
    const uint8_t b = in.byte();
    encodings::append_utf8(text, b < 0x80 ? 0x0B80 + b : b - 0x80);
  }
  check_round_trip(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return 0;
}
