// Paragraph and search string conversion, and the match test built on them.
#include "viewer/convert.h"

#include <cstring>

#include "core/encodings/unicode_text.h"
#include "core/search/pattern.h"

namespace viewer {

void convert_paragraph(Viewer& v) {
  const Collection& c = v.collection;
  const uint32_t n = convert_bytes(c.text.data(), c.text_shown, c.format, v.codes.data());
  v.codes[n] = 0;
  v.code_count = n;
}

void prepare_pattern(Viewer& v) {
  const char* typed = v.prompt.mode == SearchMode::kNumber ? v.prompt.location : v.prompt.search;
  v.pattern = search::prepare_pattern(v.prompt.mode, typed, std::strlen(typed), v.search_codes, kSearchCodeBytes - 1);
}

bool paragraph_matches(Viewer& v) {
  convert_paragraph(v);
  return codes_match(v.prompt.mode, CodeSpan{v.codes.data(), v.code_count}, v.pattern);
}

std::string roman_view_of_paragraph(const Viewer& v) {
  const Collection& c = v.collection;
  const uint8_t* text = c.text.data();
  if (c.format != InputFormat::kUnicode) return std::string(reinterpret_cast<const char*>(text), c.text_shown);
  const uint32_t mark = byte_order_mark_bytes(c.format, text, c.text_shown);
  text += mark;
  const uint32_t length = c.text_shown - mark;
  std::string romanized;
  const encodings::Utf8Result result =
      encodings::unicode_to_romanized(text, length, encodings::unicode_form_of(text, length), romanized);
  if (!result.valid) {
    // The lines before the one with the fault are converted; that line and the rest are shown as they are.
    size_t line = result.error_offset;
    while (line > 0 && text[line - 1] != '\n') --line;
    romanized.append(reinterpret_cast<const char*>(text) + line, length - line);
  }
  return romanized;
}

}  // namespace viewer
