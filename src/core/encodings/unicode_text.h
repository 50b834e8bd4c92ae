// Whole texts between UTF-8 and Romanized Tamil, for the programs and tools that open, save, copy and convert
// them. For every valid UTF-8 text, unicode_to_romanized and then romanized_to_unicode with the same form give
// back the same bytes:
// - line ends (LF, CR LF, a lone CR) pass through as they are; every line of the Romanized text starts and ends
//   as a Tamil passage, so a line reads the same on its own (the editor) and within a paragraph (the viewer);
// - Tamil letters, signs and numerals become their Romanized spelling, checked against the scanner;
// - Latin and other text becomes a Roman passage, "\et...\bt": ASCII as itself, code page 437 characters as
//   their byte 0x80..0xFF, every other character as the escape "<U+2026>" (see roman_text.h); nothing is dropped;
// - ொ ோ ௌ ஔ come back in the form recorded for the text (UnicodeForm); where the text uses the other form too,
//   those letters are kept as the bare consonant (or ஒ) followed by the escapes of their signs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/encodings/unicode_decode.h"
#include "core/translit/composer.h"

namespace encodings {

// What a UTF-8 text keeps that its Romanized form does not.
struct UnicodeForm {
  // The text began with the byte order mark EF BB BF. unicode_to_romanized leaves it out of the Romanized text and
  // romanized_to_unicode writes it first again; a byte order mark anywhere else is a character, kept as an escape.
  bool byte_order_mark = false;
  VowelSigns vowel_signs = VowelSigns::kJoined;  // the form written for ொ ோ ௌ ஔ
};

// The form of a UTF-8 text: whether it begins with a byte order mark, and the form most of its ொ ோ ௌ ஔ use (one
// code point when none does, and on a tie).
UnicodeForm unicode_form_of(const uint8_t* text, std::size_t length);

// True when the bytes are UTF-8 that holds Tamil: valid throughout (a byte order mark first allowed, a sequence
// cut by the end of the bytes allowed, so that the start of a file can be tested) and at least one code point of
// the Tamil block. ASCII alone is not: it is Romanized.
bool holds_utf8_tamil(const uint8_t* bytes, std::size_t length);

// Appends the Romanized form of a UTF-8 text, with the form recorded in `form` (a byte order mark at the start
// left out when form.byte_order_mark is set). Invalid UTF-8 is not converted: the result says where it starts
// (an offset into `text`) and `romanized` holds the lines before the one it is on.
Utf8Result unicode_to_romanized(const uint8_t* text, std::size_t length, const UnicodeForm& form,
                                std::string& romanized);

// Appends the UTF-8 form of a Romanized text: each line (up to and with its LF) scanned from a Tamil passage,
// as the editor shows it, and written in `form`.
void romanized_to_unicode(const uint8_t* text, std::size_t length, const UnicodeForm& form, std::string& unicode);

// Appends the UTF-8 of phonetic codes: translit's codes_to_unicode, with the escapes of Roman passages read back
// and ொ ோ ௌ ஔ written in the form given. `state` is carried from call to call, as for codes_to_unicode; an
// escape must not be cut between two calls.
void append_unicode(translit::ComposerState& state, const uint8_t* codes, std::size_t count, VowelSigns form,
                    std::string& out);

}  // namespace encodings
