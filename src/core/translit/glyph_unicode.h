// What each glyph code of the two fonts depicts, as UTF-8 text: the Tamil font as the composer fills it, and the
// Roman font as code page 437. The font generator draws these, and codes_to_unicode converts through them.
#pragma once

namespace translit {

// Tamil glyph code -> the Tamil letter, sign or ASCII character it depicts; nullptr where it depicts nothing
// (control codes, unused codes, the zero-width "_", the extra vowel sign 0x9C, which Unicode has no sign for).
extern const char* const kTamilGlyphUnicode[256];

// Roman glyph code -> its code page 437 character; nullptr for 0x00 and the key-cap codes 0x01-0x1F.
extern const char* const kRomanGlyphUnicode[256];

}  // namespace translit
