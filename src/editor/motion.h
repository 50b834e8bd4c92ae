// Cursor motion on the document: each move changes only P and C and tells the caller what it did, so that the
// command loop can redraw exactly the lines concerned.
#pragma once

#include <cstdint>

#include "editor/document.h"

namespace editor {

enum class Move : uint8_t {
  kNone,        // the cursor could not move
  kInLine,      // it moved within its line
  kOtherLine,   // it moved onto another line
};

Move move_left(Document& d);
Move move_right(Document& d);
Move move_up(Document& d);
Move move_down(Document& d);
Move page_up(Document& d);
Move page_down(Document& d);
// Home and End take three steps; the result is the step performed (1 to 3).
int move_home(Document& d);
int move_end(Document& d);
void move_to_next_same_char(Document& d);

}  // namespace editor
