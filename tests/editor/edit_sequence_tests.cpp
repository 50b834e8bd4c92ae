// Long pseudo-random runs of editing keys on a small screen: after every key the line table must agree with the
// bytes, the cursor must stand on a character or a line end of the document, and nothing may overrun a buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/render/keyboard.h"
#include "editor/command_loop.h"
#include "editor/document_fixture.h"
#include "editor/screen_fixture.h"

namespace {

// Keys that edit and move without opening a dialog: letters, a TAB, Enter, Backspace, Del, Ins, F4, the
// backslash and the cursor keys.
constexpr uint16_t kKeys[] = {'a', 'k', ' ', '\t', 13, 8, 0x153, 0x152, 0x13E, '\\', 0x147, 0x148, 0x149,
                              0x14B, 0x14D, 0x14F, 0x150, 0x151, 0x13C, 3};

}  // namespace

TEST(EditSequence, RandomKeys_KeepTableAndCursorSound) {
  for (uint32_t seed : {1u, 7u, 42u}) {
    editor_test::ScreenFixture f("naan vaa\r\n\r\nthamizh\r\n");
    uint32_t state = seed;
    for (int step = 0; step < 3000; ++step) {
      state = state * 1664525u + 1013904223u;
      uint16_t key = kKeys[(state >> 16) % (sizeof kKeys / sizeof kKeys[0])];
      // Pasting again and again doubles the text: in a text above 4,000 characters Ins is taken as Home, so the
      // runs stay far below the size limit and its forced save.
      if (key == 0x152 && f.doc().length > 4000) key = 0x147;
      editor::perform_key(f.e(), key);
      const editor::Document& d = f.doc();
      ASSERT_LE(d.cursor, d.length - 2) << "seed " << seed << " step " << step;
      ASSERT_FALSE(d.cursor > 0 && d.bytes[d.cursor - 1] == editor::kCr) << "cursor on an LF, step " << step;
      editor_test::expect_consistent(d);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}
