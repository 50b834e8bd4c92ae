// The cursor keys. A vertical move keeps the column X = P - start(C) of the line it leaves, clamped to the end of
// the line it reaches; the column is not remembered between moves.
#include "editor/motion.h"

#include <algorithm>

namespace editor {
namespace {

// Must read the column before the cursor changes, since it is derived from the line being left.
// `line + 1` needs a start entry, whose offset less 2 is the place before CR LF. Column 10 onto a
// line starting at 100, with the next at 106, gives min(110, 104) = 104.
void go_to_line_clamped(Document& d, uint16_t line) {
  const uint16_t column = d.cursor - line_start(d, d.cursor_line);
  const uint16_t line_end = line_start(d, line + 1) - 2;
  d.cursor = static_cast<uint16_t>(std::min<uint32_t>(line_start(d, line) + column, line_end));
  d.cursor_line = line;
}

uint16_t last_line(const Document& d) { return line_count(d) - 1; }

}  // namespace

Move move_left(Document& d) {
  if (d.cursor > line_start(d, d.cursor_line)) {
    --d.cursor;
    return Move::kInLine;
  }
  if (d.cursor == 0) return Move::kNone;
  // At a line start the two bytes before the cursor are CR LF; stepping over both lands on the
  // previous line's end, never between them.
  d.cursor -= 2;
  --d.cursor_line;
  return Move::kOtherLine;
}

Move move_right(Document& d) {
  // The last place the cursor may hold is before the final CR LF, at length - 2.
  if (d.cursor >= d.length - 2) return Move::kNone;
  if (line_start(d, d.cursor_line + 1) == d.cursor + 2) {
    d.cursor += 2;
    ++d.cursor_line;
    return Move::kOtherLine;
  }
  ++d.cursor;
  return Move::kInLine;
}

Move move_up(Document& d) {
  if (d.cursor_line == 0) return Move::kNone;
  go_to_line_clamped(d, d.cursor_line - 1);
  return Move::kOtherLine;
}

Move move_down(Document& d) {
  if (d.cursor_line >= last_line(d)) return Move::kNone;
  go_to_line_clamped(d, d.cursor_line + 1);
  return Move::kOtherLine;
}

Move page_up(Document& d) {
  if (d.cursor_line == 0) return Move::kNone;
  // One row less than a window, so a line of the old page stays in view.
  const uint16_t step = d.rows - 1;
  go_to_line_clamped(d, d.cursor_line > step ? d.cursor_line - step : 0);
  return Move::kOtherLine;
}

Move page_down(Document& d) {
  if (d.cursor_line >= last_line(d)) return Move::kNone;
  const uint32_t target = d.cursor_line + uint32_t{d.rows} - 1;
  go_to_line_clamped(d, static_cast<uint16_t>(std::min<uint32_t>(target, last_line(d))));
  return Move::kOtherLine;
}

int move_home(Document& d) {
  if (d.cursor > line_start(d, d.cursor_line)) {
    d.cursor = line_start(d, d.cursor_line);
    return 1;
  }
  if (line_is_empty(d, d.cursor_line)) {
    d.cursor = 0;
    d.cursor_line = 0;
    return 2;
  }
  uint16_t line = d.cursor_line;
  while (line > 0 && !line_is_empty(d, line)) --line;
  d.cursor_line = line;
  d.cursor = line_start(d, line);
  return 3;
}

int move_end(Document& d) {
  const uint16_t line_end = line_start(d, d.cursor_line + 1) - 2;
  if (d.cursor < line_end) {
    d.cursor = line_end;
    return 1;
  }
  // The cursor is at the line's end here, so being at its start too means that the line is empty.
  if (d.cursor == line_start(d, d.cursor_line)) {
    d.cursor = d.length - 2;
    d.cursor_line = last_line(d);
    return 2;
  }
  uint16_t line = d.cursor_line;
  while (line < last_line(d) && !line_is_empty(d, line)) ++line;
  d.cursor_line = line;
  d.cursor = line_start(d, line + 1) - 2;
  return 3;
}

void move_to_next_same_char(Document& d) {
  d.cursor = next_same_char(d, d.cursor);
  // The jump may cross lines, so C is looked up again from P.
  d.cursor_line = line_of(d, d.cursor);
}

}  // namespace editor
