// Paragraph and search string conversion, and the match test built on them.
#include "viewer/convert.h"

#include <cstring>

#include "core/search/pattern.h"
#include "core/search/romanized_form.h"

namespace viewer {

// Turns the current paragraph into codes in v.codes and tests them against v.pattern, which
// prepare_pattern must have set beforehand for the same mode.
void convert_paragraph(Viewer& v) {
  const Collection& c = v.collection;
  const uint32_t n = convert_bytes(c.text.data(), c.text_shown, c.format, v.codes.data());
  // The zero goes after the n codes, so v.codes needs room for one more.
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
  std::string view;
  if (c.format == InputFormat::kUnicode) {
    search::append_romanized(c.format, c.text.data(), c.text_shown, nullptr, view);  // UTF-8 needs no code room
  } else {
    // The explicit length keeps zero bytes inside the paragraph, where a zero-terminated copy
    // would stop at the first.
    view.assign(reinterpret_cast<const char*>(c.text.data()), c.text_shown);
  }
  return view;
}

}  // namespace viewer
