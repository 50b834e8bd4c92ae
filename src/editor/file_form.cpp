// Turning a file's bytes into the editor's text and back (see file_form.h).
#include "editor/file_form.h"

#include <cstring>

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

}  // namespace

std::string text_of_file(const uint8_t* bytes, uint32_t size, FileForm* form) {
  const char* text = reinterpret_cast<const char*>(bytes);
  *form = FileForm{};
  form->lf_lines = std::memchr(text, kCr, size) == nullptr && std::memchr(text, kLf, size) != nullptr;
  return form->lf_lines ? crlf_of_lf(text, size) : std::string(text, size);
}

std::string file_of_text(const uint8_t* text, uint32_t length, const FileForm& form) {
  const char* chars = reinterpret_cast<const char*>(text);
  if (is_own_form(form)) return std::string(chars, length);
  const uint32_t kept = length >= form.added_line_end ? length - form.added_line_end : 0;
  return form.lf_lines ? lf_of_crlf(chars, kept) : std::string(chars, kept);
}

}  // namespace editor
