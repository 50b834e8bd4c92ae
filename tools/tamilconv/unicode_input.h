// tamilconv --from=unicode: UTF-8 text read a line at a time and written as Romanized Tamil (which tamilconv
// converts back to the same bytes), as the phonetic codes the programs search, or as Unicode again with ொ ோ ௌ ஔ
// in one form. Invalid UTF-8 is never guessed at: the file's conversion stops before the line that holds it.
#pragma once

#include <cstdio>

#include "core/encodings/unicode_decode.h"
#include "font_input.h"

namespace tamilconv {

// Converts the UTF-8 text of `in`. For Romanized output the form given is the one that reads as letters (the
// other one is kept in escapes); for Unicode output it is the form written.
FileOutcome convert_unicode(std::FILE* in, Target target, encodings::VowelSigns vowel_signs, std::FILE* out);

}  // namespace tamilconv
