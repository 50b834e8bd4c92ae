// Cursor motion on a small fixture of two paragraphs, as sequences of keys with the cursor after each key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document_fixture.h"
#include "editor/motion.h"

namespace {

// line 0 "abc" (0), line 1 "" (5), line 2 "defgh" (7), line 3 "ij" (14), line 4 "" (18), line 5 "klmno" (20)
const char kFixture[] = "abc\r\n\r\ndefgh\r\nij\r\n\r\nklmno\r\n";

enum Key { kLeft, kRight, kUp, kDown, kPgUp, kPgDn, kHome, kEnd, kF2 };

// Whatever a motion returns is dropped here, so the sequences are judged by cursor and line alone.
// The test on the empty document checks Move::kNone.
void press(editor::Document& d, Key key) {
  switch (key) {
    case kLeft: editor::move_left(d); break;
    case kRight: editor::move_right(d); break;
    case kUp: editor::move_up(d); break;
    case kDown: editor::move_down(d); break;
    case kPgUp: editor::page_up(d); break;
    case kPgDn: editor::page_down(d); break;
    case kHome: editor::move_home(d); break;
    case kEnd: editor::move_end(d); break;
    case kF2: editor::move_to_next_same_char(d); break;
  }
}

struct Step {
  Key key;
  // Each step starts where the one before it ended. The largest value possible is 25, the final
  // CR: the fixture is 27 bytes long and the cursor never rests on an LF.
  uint16_t cursor;  // P after the key
};
struct Case {
  const char* name;
  uint16_t start;
  std::vector<Step> steps;
};

}  // namespace

TEST(Motion, KeySequences_MoveCursorAsExpected) {
  const std::vector<Case> cases = {
      {"home three steps", 15, {{kHome, 14}, {kHome, 5}, {kHome, 0}}},
      {"end on empty line goes to document end", 5, {{kEnd, 25}}},
      {"end three steps", 7, {{kEnd, 12}, {kEnd, 18}, {kEnd, 25}}},
      {"up to short line then down keeps new column", 11, {{kUp, 5}, {kDown, 7}}},
      {"down clamps to line end", 11, {{kDown, 16}, {kDown, 18}, {kDown, 20}, {kDown, 20}}},
      {"left across line start", 7, {{kLeft, 5}, {kLeft, 3}, {kLeft, 2}}},
      {"left at document start", 0, {{kLeft, 0}}},
      {"right across line end", 2, {{kRight, 3}, {kRight, 5}, {kRight, 7}}},
      {"right at document end", 25, {{kRight, 25}}},
      {"up on first line", 2, {{kUp, 2}}},
      {"page down by R-1 lines", 2, {{kPgDn, 9}, {kPgDn, 18}, {kPgDn, 20}, {kPgDn, 20}}},
      {"page up by R-1 lines", 22, {{kPgUp, 16}, {kPgUp, 5}, {kPgUp, 0}, {kPgUp, 0}}},
      {"F2 on a CR finds the next line end", 3, {{kF2, 5}, {kF2, 12}}},
      {"F2 on a unique letter goes to document end", 24, {{kF2, 25}}},
  };
  for (const Case& c : cases) {
    auto d = editor_test::make_document(kFixture, 3);
    d->cursor = c.start;
    // Both fields are set together because the line must match the cursor before the first key.
    d->cursor_line = editor::line_of(*d, c.start);
    int n = 0;
    for (const Step& s : c.steps) {
      press(*d, s.key);
      // A mismatch does not stop the case, so later keys run from the wrong cursor and may fail
      // too.
      EXPECT_EQ(d->cursor, s.cursor) << c.name << ", key " << n;
      EXPECT_EQ(d->cursor_line, editor::line_of(*d, d->cursor)) << c.name << ", key " << n;
      ++n;
    }
  }
}

TEST(Motion, EmptyDocument_NothingMoves) {
  // The empty text is loaded as a single CR LF, so offset 0 is both the start and the last place
  // for the cursor.
  auto d = editor_test::make_document("");
  EXPECT_EQ(editor::move_right(*d), editor::Move::kNone);
  EXPECT_EQ(editor::move_down(*d), editor::Move::kNone);
  EXPECT_EQ(editor::page_down(*d), editor::Move::kNone);
  editor::move_end(*d);
  EXPECT_EQ(d->cursor, 0);
  EXPECT_EQ(d->cursor_line, 0);
}
