// The form a file holds the document's text in. The editor holds every text as Romanized Tamil with CR LF line
// ends; a file with LF line ends (one without any CR) is turned into that when it is opened and back when it is
// saved, so an unchanged file is saved as the same bytes. A Romanized file with CR LF line ends, and a new one,
// is saved as it is held.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

struct FileForm {
  bool lf_lines = false;       // LF line ends: the file holds no CR
  uint8_t added_line_end = 0;  // line-end bytes opening gave a last line that had none; saving leaves them out
                               // again (not in the editor's own form, whose files always end with CR LF)
};

// The text of a file's `size` bytes as the editor holds it, and the file's form. The text's final line end is
// not yet added (the document adds it); `added_line_end` is left to the caller.
std::string text_of_file(const uint8_t* bytes, uint32_t size, FileForm* form);

// The bytes of a file in `form` that hold the `length` bytes of the document's text.
std::string file_of_text(const uint8_t* text, uint32_t length, const FileForm& form);

// Whether `form` is the editor's own (Romanized, CR LF), in which a file is written as the text is held.
inline bool is_own_form(const FileForm& form) { return !form.lf_lines; }

}  // namespace editor
