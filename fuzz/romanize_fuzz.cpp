// Any bytes taken as phonetic codes and written as Romanized text, with exactly the output room the header
// promises, so that a code or a sequence writing more than it may is caught.
#include <memory>

#include "fuzz_input.h"
#include "core/encodings/romanize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t count = static_cast<uint32_t>(size);
  auto codes = std::make_unique<uint8_t[]>(count);
  for (uint32_t i = 0; i < count; ++i) codes[i] = data[i];
  const size_t room = encodings::kRomanizedCharsPerCode * size_t{count};
  auto out = std::make_unique<char[]>(room);
  const uint32_t written = encodings::codes_to_romanized(codes.get(), count, out.get());
  FUZZ_CHECK(written <= room);
  // The spelling depends on the codes alone: a second run writes the same text.
  auto again = std::make_unique<char[]>(room);
  FUZZ_CHECK(encodings::codes_to_romanized(codes.get(), count, again.get()) == written);
  for (uint32_t i = 0; i < written; ++i) FUZZ_CHECK(out[i] == again[i]);
  return 0;
}
