// tamilconv's paragraph path: a file read a paragraph at a time, as the viewer reads it, each paragraph decoded
// from its font encoding (or scanned, for Romanized text) into phonetic codes on its own, so that a prefix sign
// never attaches across paragraphs, and written as Unicode Tamil, Romanized Tamil or phonetic codes. The bytes a
// paragraph consumed after its text (the blank line that ended it) are written as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/encodings/format.h"

namespace tamilconv {

enum class Target : uint8_t { kUnicode, kRomanized, kCodes };

// The input format a --from word names; false for an unknown word.
bool format_of_word(const std::string& word, encodings::Format* format);
// The target a --to word names; false for an unknown word.
bool target_of_word(const std::string& word, Target* target);
// The format the viewer would give the file, from its upper-cased name's extension.
encodings::Format format_of_file(const std::string& path);

// Converts the file at `path` ("-" is standard input); false when it cannot be read.
bool convert_paragraphs(const std::string& path, encodings::Format format, Target target, std::FILE* out);

}  // namespace tamilconv
