// The Romanized-text scanner: Romanized Tamil with bilingual markup and "@" words -> phonetic codes.
// Spelling variants are resolved here, by the rule strings of rules.h; a pulli is written after every consonant
// that no vowel follows. Output goes into the caller's area and never past its capacity: what does not fit is
// dropped, and what was written is always the start of the full result. Bytes of the area past the count returned
// may have been written over.
#pragma once

#include <cstdint>

#include "core/translit/codes.h"

namespace translit {

// What one scan leaves for the next when a long text is scanned in pieces cut after a space or punctuation.
struct ScanState {
  Passage passage = Passage::kTamil;  // passage in force
  bool backslash_word = false;        // inside the characters of a backslash word
};

// Scans `length` bytes of `text` from a Tamil passage into at most `capacity` codes; returns the count written.
// A sequence may be matched against bytes after `length` (the editor measures a prefix of a line this way), up to
// the first zero byte and at most 10 of them: the text must end with a zero byte within that reach.
uint16_t romanized_to_codes(const uint8_t* text, uint16_t length, uint8_t* out, uint16_t capacity);

// The same, looking at no byte at or after `readable` (at least `length`); no terminating zero is needed.
uint16_t romanized_to_codes(const uint8_t* text, uint16_t length, uint32_t readable, uint8_t* out,
                            uint16_t capacity);

// The same, starting from and updating `state`. A pending pulli is written at the end, as at the end of a text.
uint16_t scan_romanized(ScanState& state, const uint8_t* text, uint16_t length, uint32_t readable, uint8_t* out,
                        uint16_t capacity);

}  // namespace translit
