// Phonetic codes as readable Romanized Tamil that the scanner reads back as the same codes. Each word is first
// spelled as a Romanized writer would spell it: stops hard at the start of a word and after the pulli of a stop
// or of ற, soft after a vowel or another pulli; a nasal before the stop of its own row written "n"; ந, ன and the
// aaytham as the scanner reads them. The spelling is then checked against the scanner itself; where two letters
// would run into one ("n" and "g" into ங்க, "r" and "k" into ர்க்க, "kiraan", a third dead consonant dropped),
// the word is cut there with the zero-width break "_", which the scanner reads as a word end and the programs
// show as nothing. Roman passages are copied as they are; the passage switches are written "\et" and "\bt".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace encodings {

// The most characters one code can write ("@piLLaiyaar" and a break).
constexpr uint32_t kRomanizedCharsPerCode = 12;

// Writes the codes as Romanized text into `out` (room for kRomanizedCharsPerCode * count characters) and
// returns the number of characters written; the text is not terminated. The codes start a Tamil passage at
// the start of a word.
uint32_t codes_to_romanized(const uint8_t* codes, uint32_t count, char* out);

// The same, appended to a string.
void append_romanized(const uint8_t* codes, std::size_t count, std::string& out);

}  // namespace encodings
