// The form a file holds the document's text in. The editor holds every text as Romanized Tamil with CR LF line
// ends; a file in another form is turned into that when it is opened and back when it is saved, so an
// unchanged file is saved as the same bytes:
// - UTF-8 that holds Tamil (a byte order mark allowed) is edited as its Romanized form and saved as UTF-8 again,
//   with its byte order mark and its own form of ொ ோ ௌ ஔ;
// - LF line ends (a file without any CR) are held as CR LF and saved as LF again.
// A Romanized file with CR LF line ends, and a new one, is saved as it is held.
#pragma once

#include <cstdint>
#include <string>

#include "core/encodings/unicode_text.h"

namespace editor {

struct FileForm {
  bool unicode = false;                 // UTF-8 Tamil, edited as its Romanized form
  encodings::UnicodeForm unicode_form;  // what the UTF-8 text keeps that its Romanized form does not
  bool lf_lines = false;                // LF line ends: the file holds no CR
  uint8_t added_line_end = 0;           // line-end bytes opening gave a last line that had none; saving leaves
                                        // them out again (not in the editor's own form, whose files always end
                                        // with CR LF)
};

// The most bytes of a file that are read when it is opened: a UTF-8 file takes at most 12 bytes (க்ஷ்) for a
// character of its Romanized form, so a larger file is past the limit in any form.
constexpr uint32_t kFileReadBytes = 16 * 65473;

// The text of a file's `size` bytes as the editor holds it, and the file's form. The text's final line end is
// not yet added (the document adds it); `added_line_end` is left to the caller.
std::string text_of_file(const uint8_t* bytes, uint32_t size, FileForm* form);

// The bytes of a file in `form` that hold the `length` bytes of the document's text.
std::string file_of_text(const uint8_t* text, uint32_t length, const FileForm& form);

// Whether `form` is the editor's own (Romanized, CR LF), in which a file is written as the text is held.
inline bool is_own_form(const FileForm& form) { return !form.lf_lines && !form.unicode; }

}  // namespace editor
