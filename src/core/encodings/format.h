// The formats text can be stored in, as the programs and tools tell them apart.
#pragma once

#include <cstdint>
#include <string>

namespace encodings {

// kRomanized: Romanized Tamil with bilingual markup, 8-bit (Roman passages in code page 437).
// kMylai, kQel: the two 8-bit Tamil font encodings (.MYL, .QEL); kTty reads as kMylai.
// kUnicode: UTF-8. The values of the first four are the viewer's input format codes.
enum class Format : int8_t { kRomanized = 0, kMylai = 1, kQel = 2, kTty = 3, kUnicode = 4 };

// The format an upper-cased file name's extension gives: .MYL, .QEL, .TTY, else kRomanized (the content decides
// about UTF-8, see holds_utf8_tamil in encodings.h).
Format format_of_name(const std::string& upper_name);

}  // namespace encodings
