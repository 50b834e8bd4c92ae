// The UTF-8 input path of tamilconv (see unicode_input.h).
#include "unicode_input.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "core/encodings/romanize.h"
#include "core/encodings/unicode_text.h"

namespace tamilconv {

FileOutcome convert_unicode(std::FILE* in, Target target, encodings::VowelSigns vowel_signs, std::FILE* out) {
  FileOutcome outcome;
  char* line = nullptr;
  size_t room = 0;
  // Bytes before the current line, so the error offset counts from the start of the input: an
  // error at byte 3 after a 10-byte line is reported as 13.
  uint64_t offset = 0;
  std::string codes, text;
  // Romanized text keeps the given form; codes and Unicode read both forms as the same letters.
  const encodings::Utf8Reading reading{target == Target::kRomanized ? &vowel_signs : nullptr, false};
  for (uint64_t number = 1;; ++number) {
    const ssize_t length = getline(&line, &room, in);
    if (length <= 0) break;
    const auto* bytes = reinterpret_cast<const uint8_t*>(line);
    codes.clear();
    const encodings::Utf8Result r = encodings::utf8_to_codes(bytes, static_cast<size_t>(length), reading, codes);
    if (!r.valid) {
      outcome = FileOutcome{FileOutcome::kInvalidUtf8, number, offset + r.error_offset};
      break;
    }
    const auto* c = reinterpret_cast<const uint8_t*>(codes.data());
    text.clear();
    switch (target) {
      case Target::kRomanized: encodings::append_romanized(c, codes.size(), text); break;
      case Target::kCodes: write_code_notation(c, static_cast<uint32_t>(codes.size()), out); break;
      case Target::kUnicode: {
        // New for each line, so every line starts as a Tamil passage and nothing carries over.
        translit::ComposerState state;
        translit::set_tamil_passage(state);
        encodings::append_unicode(state, c, codes.size(), vowel_signs, text);
        break;
      }
    }
    // Empty for codes, which write_code_notation has already sent to out.
    std::fwrite(text.data(), 1, text.size(), out);
    offset += static_cast<uint64_t>(length);
  }
  // getline gives -1 for the end of input and for a read error alike; ferror tells them apart. An
  // invalid UTF-8 result is kept.
  if (outcome.result == FileOutcome::kDone && std::ferror(in)) outcome.result = FileOutcome::kUnreadable;
  // Frees the buffer getline allocated and grew, also after an early break.
  free(line);
  return outcome;
}

}  // namespace tamilconv
