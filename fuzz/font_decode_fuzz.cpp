// Font-encoded input (both encodings) decoded to phonetic codes, and the codes written back as Romanized text,
// as the viewer's search pass and save dialog do with a font-encoded file. The output buffers have exactly the
// room the headers promise, so any write past it is caught; the Romanized text scans back to codes that show the
// same Tamil (the same Unicode text).
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "core/encodings/format.h"
#include "core/encodings/font_decode.h"
#include "core/encodings/romanize.h"
#include "core/encodings/romanized_scan.h"
#include "core/translit/unicode.h"

namespace {

// format    (chosen by the first byte)
constexpr encodings::Format kFormats[] = {
    encodings::Format::kMylai,
    encodings::Format::kQel,
    encodings::Format::kTty,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const encodings::Format format = kFormats[in.byte() % 3];
  const uint32_t length = static_cast<uint32_t>(in.remaining());
  auto text = std::make_unique<uint8_t[]>(length);
  for (uint32_t i = 0; i < length; ++i) text[i] = in.rest()[i];

  const size_t code_room = encodings::kFontCodesPerByte * size_t{length};
  auto codes = std::make_unique<uint8_t[]>(code_room);
  const uint32_t count = encodings::font_text_to_codes(text.get(), length, codes.get(), format);
  FUZZ_CHECK(count <= code_room);
  // Decoding is a function of the bytes: a second run gives the same codes.
  auto again = std::make_unique<uint8_t[]>(code_room);
  FUZZ_CHECK(encodings::font_text_to_codes(text.get(), length, again.get(), format) == count);
  for (uint32_t i = 0; i < count; ++i) FUZZ_CHECK(codes[i] == again[i]);

  const size_t char_room = encodings::kRomanizedCharsPerCode * size_t{count};
  auto out = std::make_unique<char[]>(char_room);
  const uint32_t chars = encodings::codes_to_romanized(codes.get(), count, out.get());
  FUZZ_CHECK(chars <= char_room);

  std::string back;
  encodings::scan_romanized_text(reinterpret_cast<const uint8_t*>(out.get()), chars, back);
  const auto unicode = [](const uint8_t* c, size_t n) {
    translit::ComposerState state;
    std::string text(translit::kMaxUnicodeBytesPerCode * n + 1, '\0');
    text.resize(translit::codes_to_unicode(state, c, static_cast<uint16_t>(n), text.data(),
                                           static_cast<uint32_t>(text.size())));
    return text;
  };
  if (count <= 0xFFFF && back.size() <= 0xFFFF) {
    FUZZ_CHECK(unicode(reinterpret_cast<const uint8_t*>(back.data()), back.size()) == unicode(codes.get(), count));
  }
  return 0;
}
