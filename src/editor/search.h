// F6: search for a Romanized text from the cursor on, byte for byte, and at each match offer to replace it,
// delete it, go on or stop. The search and replacement texts are kept from one F6 to the next.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace editor {

// Returns the offset behind the last match shown, or kNone. Moves P and changes the document as the user asks.
uint16_t search_and_replace(Editor& e);

// The first offset from `from` on where `text` (n bytes) stands wholly inside the document and ends no later than
// the last line end, so a match never puts the cursor behind the document; kNone when there is none.
uint16_t find_text(const Document& d, uint16_t from, const char* text, uint16_t n);

}  // namespace editor
