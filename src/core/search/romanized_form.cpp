// The Romanized form of a paragraph (see romanized_form.h).
#include "core/search/romanized_form.h"

#include "core/search/paragraph_codes.h"
#include "viewer/romanize.h"

namespace search {

void append_romanized(InputFormat format, const uint8_t* text, uint32_t length, uint8_t* codes, std::string& out) {
  if (format == InputFormat::kRomanized) {
    out.append(reinterpret_cast<const char*>(text), length);
    return;
  }
  const uint32_t n = convert_bytes(text, length, format, codes);
  const size_t at = out.size();
  out.resize(at + viewer::kRomanizedCharsPerCode * n);
  out.resize(at + viewer::codes_to_romanized(codes, n, out.data() + at));
}

}  // namespace search
