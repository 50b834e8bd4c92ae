// Turning a file's bytes into the editor's text and back (see file_form.h).
#include "editor/file_form.h"

#include <cstring>
#include <utility>

namespace editor {
namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;

// Every LF of a text without CR becomes CR LF.
std::string crlf_of_lf(const char* text, size_t length) {
  std::string out;
  out.reserve(length + length / 16);
  for (size_t k = 0; k < length; ++k) {
    if (text[k] == kLf) out += kCr;
    out += text[k];
  }
  return out;
}

// Every CR LF becomes LF; anything else stays.
std::string lf_of_crlf(const char* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t k = 0; k < length; ++k) {
    if (text[k] == kCr && k + 1 < length && text[k + 1] == kLf) continue;
    out += text[k];
  }
  return out;
}

// The Romanized form of a UTF-8 Tamil file, or nothing when the bytes are not that (they are then Romanized).
bool romanized_of_unicode(const uint8_t* bytes, uint32_t size, FileForm* form, std::string* text) {
  if (!encodings::holds_utf8_tamil(bytes, size)) return false;
  const encodings::UnicodeForm unicode_form = encodings::unicode_form_of(bytes, size);
  std::string romanized;
  // Valid UTF-8 but for a sequence cut by the end of the file: not UTF-8 after all.
  if (!encodings::unicode_to_romanized(bytes, size, unicode_form, romanized).valid) return false;
  form->unicode = true;
  form->unicode_form = unicode_form;
  *text = std::move(romanized);
  return true;
}

}  // namespace

std::string text_of_file(const uint8_t* bytes, uint32_t size, FileForm* form) {
  *form = FileForm{};
  std::string text;
  if (!romanized_of_unicode(bytes, size, form, &text)) text.assign(reinterpret_cast<const char*>(bytes), size);
  // A UTF-8 file without any line end gets LF for the lines typed in it, a Romanized one the editor's CR LF.
  form->lf_lines = text.find(kCr) == std::string::npos && (form->unicode || text.find(kLf) != std::string::npos);
  return form->lf_lines ? crlf_of_lf(text.data(), text.size()) : text;
}

std::string file_of_text(const uint8_t* text, uint32_t length, const FileForm& form) {
  const char* chars = reinterpret_cast<const char*>(text);
  if (is_own_form(form)) return std::string(chars, length);
  const uint32_t kept = length >= form.added_line_end ? length - form.added_line_end : 0;
  std::string lines = form.lf_lines ? lf_of_crlf(chars, kept) : std::string(chars, kept);
  if (!form.unicode) return lines;
  std::string unicode;
  encodings::romanized_to_unicode(reinterpret_cast<const uint8_t*>(lines.data()), lines.size(), form.unicode_form,
                                  unicode);
  return unicode;
}

}  // namespace editor
