// The editor's file forms over any file bytes: the text opening makes of them, given the line end the document
// adds, is saved as the same bytes (in the editor's own form with that line end after them, as it always was).
// The text holds no LF that is not part of a CR LF when the file had LF line ends, and UTF-8 is taken only for
// bytes that are UTF-8 throughout.
#include <cstring>
#include <string>

#include "editor/document.h"
#include "editor/file_form.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  editor::FileForm form;
  std::string text = editor::text_of_file(data, static_cast<uint32_t>(size), &form);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const uint16_t missing = editor::missing_line_end(bytes, static_cast<uint32_t>(text.size()));
  if (missing == 2) text += "\r\n";
  if (missing == 1) text += "\n";
  if (!editor::is_own_form(form)) form.added_line_end = static_cast<uint8_t>(missing);
  const std::string saved =
      editor::file_of_text(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), form);
  const std::string file(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(saved == (editor::is_own_form(form) ? file + text.substr(text.size() - missing) : file));
  if (form.lf_lines) {
    for (size_t k = 0; k < text.size(); ++k) FUZZ_CHECK(text[k] != '\n' || (k > 0 && text[k - 1] == '\r'));
  }
  if (form.unicode) FUZZ_CHECK(encodings::holds_utf8_tamil(data, size));
  return 0;
}
