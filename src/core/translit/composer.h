// The glyph composer: phonetic codes -> glyph codes of the Tamil font, with the 8-byte passage markers that switch
// the renderer between the Tamil and the Roman font. A consonant and the vowel code after it become one to three
// glyphs (a sign before, one of the consonant's six forms, a sign after); old style draws ணா றா னா ணை லை ளை னை
// with their pre-reform single glyphs.
//
// The characters of a backslash word that is not a command are shown as typed, in Roman letters between passage
// markers, so a mistyped command reads as typed. A call that starts in a Roman passage (or inside such a word)
// begins with the Roman marker, so every glyph line names its font from its first glyph.
#pragma once

#include <cstdint>

#include "core/translit/codes.h"

namespace translit {

// The composer's passage state, owned by the caller and carried from call to call (the viewer composes a
// paragraph line by line; the renderer resets it with set_tamil_passage before each line).
struct ComposerState {
  Passage passage = Passage::kTamil;  // passage in force
  bool backslash_word = false;        // inside the characters of a backslash word (shown in Roman letters)
};

// Sets the state to the start of a Tamil passage.
void set_tamil_passage(ComposerState& state);

// Composes `count` codes into at most `capacity` glyph codes and returns the number written; no terminating zero.
// A unit (a marker, a consonant with its signs) is written whole or not at all, and after the first one that
// does not fit nothing more is written, but the state still follows every code. `old_style` is the style at the
// start; 0xB6 and 0xB7 change it for the rest of the call, and `old_style_after` (if given) receives the style in
// force at the end.
uint16_t codes_to_glyphs(ComposerState& state, const uint8_t* codes, uint16_t count, uint8_t* out,
                         uint16_t capacity, bool old_style, bool* old_style_after = nullptr);

}  // namespace translit
