// The command loop's keys on a small document: selection and clip buffer, typing of unbound keys, leaving, the
// search cases and the help pages. Keys are fed through the emulated keyboard, so the dialogs read them as a
// person's answers.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "core/render/keyboard.h"
#include "editor/command_loop.h"
#include "editor/document_fixture.h"
#include "editor/screen_fixture.h"

using editor_test::document_text;
using editor_test::ScreenFixture;

namespace {

// The windows and the status line (the row between them takes the panel's colour after any dialog).
bool same_windows(const pc::Picture& a, const pc::Picture& b) {
  // Three bytes per pixel, 640 pixels per row. Rows 0 to 431 and 456 to 479 are compared, and the
  // 24 rows between them are skipped, so both pictures must be 640 by 480.
  const size_t row = 640 * 3;
  return std::memcmp(a.rgb.data(), b.rgb.data(), row * 432) == 0 &&
         std::memcmp(a.rgb.data() + row * 456, b.rgb.data() + row * 456, row * 24) == 0;
}

// Keys without a character are coded as 0x100 plus their scan code, so F1 with scan code 0x3B is
// 0x13B.
constexpr uint16_t kEsc = 27, kF1 = 0x13B, kF4 = 0x13E, kF5 = 0x13F, kF6 = 0x140, kF9 = 0x143;
constexpr uint16_t kHome = 0x147, kLeft = 0x14B, kRight = 0x14D, kEnd = 0x14F, kIns = 0x152, kDel = 0x153;

// Turns such a code back into the character and scan code pair that the keyboard delivers: 0x14D
// becomes {0, 0x4D}. Code 0 needs its own branch; it is sent with scan code 3, as the PC's BIOS
// reports Ctrl-2. Ordinary characters all get scan code 1.
pc::Key key_of(uint16_t code) {
  if (code == 0) return {0, 3};
  if (code < 0x100) return {static_cast<uint8_t>(code), 0x01};
  return {0, static_cast<uint8_t>(code - 0x100)};
}

// Types the keys as the command loop would read them; the dialogs take their keys from the same queue, after
// any keys already queued.
void press(ScreenFixture& f, std::initializer_list<uint16_t> keys) {
  // Pushing to the front in reverse keeps the given order. With "a" already queued, pressing F6
  // yields F6 and then "a", so the dialog finds its answer waiting.
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) f.host.typed.push_front(key_of(*it));
  // The queue is tested again after each command because a dialog may have taken several keys from
  // it. Keys still queued once the editor is leaving are not read.
  while (!f.host.typed.empty() && !f.e().leaving) {
    editor::perform_key(f.e(), render::read_key(*f.machine, 32766));
  }
}

void press_text(ScreenFixture& f, const std::string& text) {
  // Only queues the text; a later press runs it. The cast keeps a character above 127 from turning
  // into a large code through sign extension.
  for (char c : text) f.host.typed.push_back(key_of(static_cast<uint8_t>(c)));
}

// Uses the stored length and does not look for a closing zero.
std::string clip(const editor::Editor& e) { return std::string(reinterpret_cast<char*>(e.clip.get()), e.clip_length); }

}  // namespace

// The first F4 sets the anchor at 0 and the second copies up to the cursor at 3, without the
// character under it, and clears the anchor.
TEST(Commands, F4RightThreeTimesF4_CopiesWithoutChange) {
  ScreenFixture f("abcdef\r\n");
  press(f, {kF4, kRight, kRight, kRight, kF4});
  EXPECT_EQ(clip(f.e()), "abc");
  EXPECT_EQ(document_text(f.doc()), "abcdef\r\n");
  EXPECT_EQ(f.doc().cursor, 3);
  EXPECT_EQ(f.e().selection.anchor_offset, editor::kNone);
  EXPECT_FALSE(f.doc().modified);
}

// End and one Left put the anchor at 5, and three more Lefts bring the cursor to 2, so offsets 2
// to 4 are cut even though the cursor lies before the anchor. Pasting at 0 then leaves the cursor
// behind the three inserted characters.
TEST(Commands, F4LeftThreeTimesDel_CutsBeforeCursor) {
  ScreenFixture f("abcdef\r\n");
  press(f, {kEnd, kLeft, kF4, kLeft, kLeft, kLeft, kDel});
  EXPECT_EQ(clip(f.e()), "cde");
  EXPECT_EQ(document_text(f.doc()), "abf\r\n");
  EXPECT_EQ(f.doc().cursor, 2);
  press(f, {kHome, kIns});
  EXPECT_EQ(document_text(f.doc()), "cdeabf\r\n");
  EXPECT_EQ(f.doc().cursor, 3);
}

// The second Right inside the selection steps over CR and LF together, from offset 2 to 4. The cut
// therefore takes "b" with its whole line end and joins the two lines.
TEST(Commands, CutAcrossLines_PasteKeepsTable) {
  ScreenFixture f("ab\r\ncd\r\n");
  press(f, {kRight, kF4, kRight, kRight, kDel, kEnd, kIns});
  EXPECT_EQ(document_text(f.doc()), "acdb\r\n\r\n");  // b and the line end moved behind d
  editor_test::expect_consistent(f.doc());
}

TEST(Commands, InsWithEmptyClip_ChangesNothing) {
  ScreenFixture f("abc\r\n");
  press(f, {kIns});
  EXPECT_EQ(document_text(f.doc()), "abc\r\n");
  EXPECT_FALSE(f.doc().modified);
}

// The three presses share one editor, so each depends on the state the last one left: Esc first
// uses up the selection, and only the second Esc leaves.
TEST(Commands, EscWithSelection_OnlyCancelsAndCtrlCWithoutDoesNothing) {
  ScreenFixture f("abc\r\n");
  press(f, {kF4, kRight, kEsc});
  EXPECT_FALSE(f.e().leaving);
  EXPECT_EQ(f.e().selection.anchor_offset, editor::kNone);
  press(f, {3});
  EXPECT_FALSE(f.e().leaving);
  EXPECT_EQ(document_text(f.doc()), "abc\r\n");
  press(f, {kEsc});
  EXPECT_TRUE(f.e().leaving);  // unchanged text: no save dialog
}

// F5 is 0x13F, whose low byte 0x3F is "?", and F9 is 0x143, which gives "C". Code 10 puts in a
// bare LF without a CR.
TEST(Commands, UnboundKeys_TypeTheirLowByteButZeroTypesNothing) {
  const struct {
    uint16_t key;
    const char* text;
  } cases[] = {{kF5, "?x\r\n"}, {kF9, "Cx\r\n"}, {9, "\tx\r\n"}, {10, "\nx\r\n"}, {0, "x\r\n"}};
  for (const auto& c : cases) {
    ScreenFixture f("x\r\n");
    press(f, {c.key});
    EXPECT_EQ(document_text(f.doc()), c.text) << c.key;
    editor_test::expect_consistent(f.doc());
  }
}

// The six characters go in at offset 2, and the cursor moves by three, to stand between the
// opening and closing marks.
TEST(Commands, Backslash_InsertsMarkupPairAroundCursor) {
  ScreenFixture f("abcd\r\n");
  press(f, {kRight, kRight, '\\'});
  EXPECT_EQ(document_text(f.doc()), "ab\\et\\btcd\r\n");
  EXPECT_EQ(f.doc().cursor, 5);
}

TEST(Search, Cases_MatchReplaceDeleteAndStop) {
  struct Case {
    const char* name;
    const char* text;
    std::string keys;         // after F6
    const char* after;        // the document afterwards
    uint16_t cursor;          // P afterwards
  };
  // The key strings hold one byte per key, so function keys with codes above 0xFF are written as
  // small control bytes and translated in the loop below.
  const std::string f6 = "\x01", ins = "\x02", del = "\x03", esc = "\x1B";
  // The expected cursor lies behind the last match found. In "abab" the first Del leaves "bab",
  // the second removes the "a" at offset 1, and the cursor stays there. With Esc in the
  // replacement the first "a" goes as well, the search moves on to the next one and stops behind
  // it at 2. For the backslash case the typed text is "\\etHi\\bt" with the cursor after "Hi"; F6
  // keeps the part before the cursor, whose match covers offsets 2 to 6.
  const Case cases[] = {
      {"aXa: F6 F6 F6 ends behind the second a", "aXa\r\n", "a" + f6 + f6 + f6, "aXa\r\n", 3},
      {"a by aa comes back until Esc", "a\r\n", "a" + f6 + ins + "aa" + ins + ins + ins + esc, "aaa\r\n", 3},
      {"Del removes and goes on", "abab\r\n", "a" + f6 + del + del, "bb\r\n", 1},
      {"Esc in replacement removes the match", "abab\r\n", "a" + f6 + ins + esc + esc, "bab\r\n", 2},
      {"backslash completes and F6 cuts at cursor", "x \\etHi\\bt\r\n", "\\Hi" + f6 + esc, "x \\etHi\\bt\r\n", 7},
      {"case matters", "La\r\n", "la" + f6, "La\r\n", 0},
      {"an LF never matches behind the document", "a\r\n", "\n" + f6, "a\r\n", 0},
      {"empty search text ends at once", "abc\r\n", f6, "abc\r\n", 0},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.text);
    for (char ch : c.keys) {
      const uint16_t code = ch == '\x01' ? kF6 : ch == '\x02' ? kIns : ch == '\x03' ? kDel : static_cast<uint8_t>(ch);
      f.host.typed.push_back(key_of(code));
    }
    // F6 is put in front of the queued answers and opens the search. Keys the search does not take
    // are run as ordinary commands by press.
    press(f, {kF6});
    EXPECT_EQ(document_text(f.doc()), c.after) << c.name;
    EXPECT_EQ(f.doc().cursor, c.cursor) << c.name;
    EXPECT_TRUE(f.host.typed.empty()) << c.name;
    editor_test::expect_consistent(f.doc());
  }
}

TEST(Search, ReplacementPastLimit_NotMadeAndSearchEnds) {
  // With CR and LF the document is one character short of kMaxDocumentChars. Swapping the single
  // "a" for three characters would make it one too long.
  std::string text(editor::kMaxDocumentChars - 3, 'b');
  text[0] = 'a';
  ScreenFixture f(text + "\r\n");
  f.host.typed.push_back(key_of('a'));
  f.host.typed.push_back(key_of(kF6));
  f.host.typed.push_back(key_of(kIns));
  press_text(f, "xyz");  // one character more than the room left
  f.host.typed.push_back(key_of(kIns));
  f.host.typed.push_back(key_of('q'));  // dismisses the message that tells why
  press(f, {kF6});
  // Also covers the "q": had the message not taken it, press would have typed it and the length
  // would have grown.
  EXPECT_EQ(f.doc().length, editor::kMaxDocumentChars - 1);
  EXPECT_EQ(f.doc().bytes[0], 'a');
  EXPECT_TRUE(f.host.typed.empty());  // the message waited for its key
}

TEST(HelpPages, F1ThenEnterFourTimes_ShowsFourPagesAndReturnsUnchanged) {
  ScreenFixture f("naan\r\nvaa\r\n");
  const pc::Picture before = pc::screen_picture(*f.machine);
  const uint32_t waits = f.host.waits;
  // One Enter for each page; one left over would reach the command loop and change the text
  // checked at the end.
  for (int k = 0; k < 4; ++k) f.host.typed.push_back(key_of(13));
  press(f, {kF1});
  EXPECT_EQ(f.host.waits - waits, 5u);  // the F1 itself and one per page
  EXPECT_TRUE(same_windows(pc::screen_picture(*f.machine), before));
  EXPECT_EQ(document_text(f.doc()), "naan\r\nvaa\r\n");
}

TEST(HelpPages, EscAfterFirstLine_ReturnsAtOnce) {
  ScreenFixture f("naan\r\n");
  const pc::Picture before = pc::screen_picture(*f.machine);
  // Queued in ahead, not in typed, so it is found by the look between help lines and not by the
  // wait at the end of a page.
  f.host.ahead.push_back(key_of(kEsc));
  const uint32_t waits = f.host.waits;
  press(f, {kF1});
  EXPECT_LE(f.host.waits - waits, 2u);  // the F1, perhaps the brief look that takes the Esc out; no page wait
  EXPECT_TRUE(f.host.ahead.empty());
  EXPECT_TRUE(same_windows(pc::screen_picture(*f.machine), before));
  EXPECT_FALSE(f.e().leaving);
}

TEST(HelpPages, EscWhileDrawingPage_BlanksRestFromLineLastDrawnAndWaitsOneKey) {
  ScreenFixture f("naan\r\n");
  f.host.ahead.push_back(key_of(kEsc));
  f.host.hold_ahead_looks = 3;  // seen after the third line of the first page
  f.host.typed.push_back(key_of('x'));
  const uint32_t waits = f.host.waits;
  // Called directly, without an F1, so the single wait counted below belongs to the key "x".
  editor::show_help_pages(f.e());
  EXPECT_TRUE(f.host.ahead.empty());
  EXPECT_TRUE(f.host.typed.empty()) << "one key is awaited before the editor comes back";
  EXPECT_EQ(f.host.waits - waits, 1u);
  EXPECT_GT(f.count(14, 0, 0, 640, 48), 0) << "the first two help lines stay";
  // Each help line takes 24 rows, so the third starts at row 48. Every pixel from there down to
  // row 479 must have colour 1.
  EXPECT_EQ(f.count(1, 0, 48, 640, 480 - 48), 640 * (480 - 48)) << "blank from the third line's row down";
  EXPECT_EQ(document_text(f.doc()), "naan\r\n");
}

TEST(HelpPages, EscAtPageEnd_WaitsOneMoreKeyThenReturns) {
  ScreenFixture f("naan\r\n");
  const pc::Picture before = pc::screen_picture(*f.machine);
  // Here the Esc is in typed and answers the wait at the end of the first page, unlike an Esc seen
  // while drawing; the "x" answers the extra wait that follows.
  f.host.typed.push_back(key_of(kEsc));
  f.host.typed.push_back(key_of('x'));
  press(f, {kF1});
  EXPECT_TRUE(f.host.typed.empty());
  EXPECT_FALSE(f.e().leaving);
  EXPECT_EQ(document_text(f.doc()), "naan\r\n") << "neither the Esc nor the key after it reaches the text";
  EXPECT_TRUE(same_windows(pc::screen_picture(*f.machine), before));
}
