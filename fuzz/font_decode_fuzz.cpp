// Font-encoded input (both encodings) decoded to phonetic codes, and the codes written back as Romanized text,
// as the viewer's search pass and save dialog do with a font-encoded file. The output buffers have exactly the
// room the headers promise, so any write past it is caught.
#include <memory>

#include "fuzz_input.h"
#include "viewer/file_table.h"
#include "viewer/font_decode.h"
#include "viewer/romanize.h"

namespace {

// format    (chosen by the first byte)
constexpr viewer::InputFormat kFormats[] = {
    viewer::InputFormat::kMylai,
    viewer::InputFormat::kQel,
    viewer::InputFormat::kTty,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const viewer::InputFormat format = kFormats[in.byte() % 3];
  const uint32_t length = static_cast<uint32_t>(in.remaining());
  auto text = std::make_unique<uint8_t[]>(length);
  for (uint32_t i = 0; i < length; ++i) text[i] = in.rest()[i];

  const size_t code_room = 2 * size_t{length};
  auto codes = std::make_unique<uint8_t[]>(code_room);
  const uint32_t count = viewer::font_text_to_codes(text.get(), length, codes.get(), format);
  FUZZ_CHECK(count <= code_room);
  // Decoding is a function of the bytes: a second run gives the same codes.
  auto again = std::make_unique<uint8_t[]>(code_room);
  FUZZ_CHECK(viewer::font_text_to_codes(text.get(), length, again.get(), format) == count);
  for (uint32_t i = 0; i < count; ++i) FUZZ_CHECK(codes[i] == again[i]);

  const size_t char_room = viewer::kRomanizedCharsPerCode * size_t{count};
  auto out = std::make_unique<char[]>(char_room);
  FUZZ_CHECK(viewer::codes_to_romanized(codes.get(), count, out.get()) <= char_room);
  return 0;
}
