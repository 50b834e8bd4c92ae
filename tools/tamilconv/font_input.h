// tamilconv's paragraph path: a file read a paragraph at a time, as the viewer reads it, each paragraph decoded
// from its font encoding (or scanned, for Romanized text) into phonetic codes on its own, so that a prefix sign
// never attaches across paragraphs, and written as Unicode Tamil, Romanized Tamil or phonetic codes. The bytes a
// paragraph consumed after its text (the blank line that ended it) are written as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/encodings/format.h"
#include "core/encodings/unicode_decode.h"

namespace tamilconv {

enum class Target : uint8_t { kUnicode, kRomanized, kCodes };

// How the conversion of one file ended.
struct FileOutcome {
  enum Result : uint8_t {
    kDone,
    kUnreadable,   // the file could not be read
    kUtf8Tamil,    // Romanized input met a line of UTF-8 Tamil (at `line`): converted up to it
    kInvalidUtf8,  // UTF-8 input is not valid at byte `offset` of line `line`: converted up to that line
  } result = kDone;
  uint64_t line = 0;    // 1 for the first line
  uint64_t offset = 0;  // from the start of the file
};

// The input format a --from word names; false for an unknown word.
bool format_of_word(const std::string& word, encodings::Format* format);
// The target a --to word names; false for an unknown word.
bool target_of_word(const std::string& word, Target* target);
// The format the viewer would give the file, from its upper-cased name's extension.
encodings::Format format_of_file(const std::string& path);

// Converts the file at `path` ("-" is standard input); Unicode is written with ொ ோ ௌ ஔ in `vowel_signs`.
FileOutcome convert_paragraphs(const std::string& path, encodings::Format format, Target target,
                               encodings::VowelSigns vowel_signs, std::FILE* out);

// Phonetic codes in the bracket notation of --codes ("[HoRz] 0x20"); line-end codes end the line as they are.
void write_code_notation(const uint8_t* codes, uint32_t count, std::FILE* out);

}  // namespace tamilconv
