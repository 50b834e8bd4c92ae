// Re-encoding of phonetic codes as readable Romanized Tamil, spelled so that the scanner reads the text back
// as the same letters in nearly all positions: stops hard at the start of a word and after the pulli of a
// stop or of ற, soft after a vowel or another pulli; a nasal before the stop of its own row written "n".
#pragma once

#include <cstdint>

namespace viewer {

// The most characters one code can write ("@piLLaiyaar").
constexpr uint32_t kRomanizedCharsPerCode = 11;

// Writes the codes as Romanized text into `out` (room for kRomanizedCharsPerCode * count characters) and
// returns the number of characters written; the text is not terminated. The codes start a Tamil passage at
// the start of a word.
uint32_t codes_to_romanized(const uint8_t* codes, uint32_t count, char* out);

}  // namespace viewer
