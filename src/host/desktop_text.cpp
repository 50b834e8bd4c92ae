// The desktop's forms of the programs' texts (see desktop_text.h).
#include "host/desktop_text.h"

#include "core/encodings/unicode_text.h"

namespace host {
namespace {

// Every line end (CR LF, LF or a lone CR) written as `line_end`.
std::string with_line_ends(const std::string& text, const char* line_end) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // Skips the LF of a CR LF so that the pair gives one line end: "a\r\n\rb" gives two, not
      // three.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += line_end;
    } else if (text[i] == '\n') {
      out += line_end;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string window_title_text(const std::string& program_name, const char* program_title) {
  std::string title = program_name;
  if (program_title == nullptr || program_title[0] == 0) return title;
  title += " \u2014 ";
  for (const char* c = program_title; *c != 0; ++c) title += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
  return title;
}

std::string clipboard_to_desktop(const uint8_t* text, uint32_t size) {
  std::string unicode;
  // The conversion gets the text with its stored line ends; they become LF only afterwards.
  encodings::romanized_to_unicode(text, size, encodings::UnicodeForm{}, unicode);
  return with_line_ends(unicode, "\n");
}

std::vector<uint8_t> clipboard_from_desktop(const std::string& utf8) {
  // Line ends change before the conversion, and unicode_form_of judges the same bytes that are
  // then converted. Both calls get bare pointers into this string, so it has to outlive them.
  const std::string lines = with_line_ends(utf8, "\r\n");
  std::string romanized;
  encodings::unicode_to_romanized(reinterpret_cast<const uint8_t*>(lines.data()), lines.size(),
                                  encodings::unicode_form_of(reinterpret_cast<const uint8_t*>(lines.data()),
                                                             lines.size()),
                                  romanized);
  return std::vector<uint8_t>(romanized.begin(), romanized.end());
}

}  // namespace host
