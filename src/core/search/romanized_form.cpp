// The Romanized and Unicode forms of a paragraph (see romanized_form.h).
#include "core/search/romanized_form.h"

#include "core/encodings/romanize.h"
#include "core/encodings/unicode_text.h"
#include "core/search/paragraph_codes.h"
#include "core/translit/composer.h"

namespace search {

void append_romanized(InputFormat format, const uint8_t* text, uint32_t length, uint8_t* codes, std::string& out) {
  switch (format) {
    case InputFormat::kRomanized:
      out.append(reinterpret_cast<const char*>(text), length);
      return;
    case InputFormat::kUnicode: {
      const uint32_t mark = byte_order_mark_bytes(format, text, length);
      text += mark;
      length -= mark;
      const encodings::Utf8Result result =
          encodings::unicode_to_romanized(text, length, encodings::unicode_form_of(text, length), out);
      if (!result.valid) {
        // The lines before the one with the byte that is not UTF-8 are converted; that line and the rest are
        // given as they are.
        size_t line = result.error_offset;
        while (line > 0 && text[line - 1] != '\n') --line;
        out.append(reinterpret_cast<const char*>(text) + line, length - line);
      }
      return;
    }
    default:
      encodings::append_romanized(codes, convert_bytes(text, length, format, codes), out);
  }
}

void append_unicode(InputFormat format, const uint8_t* text, uint32_t length, uint8_t* codes, std::string& out) {
  if (format == InputFormat::kUnicode) {
    const uint32_t mark = byte_order_mark_bytes(format, text, length);
    out.append(reinterpret_cast<const char*>(text) + mark, length - mark);
    return;
  }
  translit::ComposerState state;
  translit::set_tamil_passage(state);
  encodings::append_unicode(state, codes, convert_bytes(text, length, format, codes), encodings::VowelSigns::kJoined,
                            out);
}

}  // namespace search
