/*
 * Checks that key presses and characters turn into the key words a PC BIOS reports, with the scan
 * code in the high byte and the ASCII code in the low byte. Presses come as USB HID keyboard usage
 * numbers with a set of modifiers, characters as single bytes or as Unicode code points. The tests
 * run tables through the host's translators and pack each resulting pc::Key with word(), so one
 * number covers both halves. The rest checks the BIOS shift state byte and which presses are left
 * to the desktop's text input.
 */
#include "host/pc_keys.h"

#include <gtest/gtest.h>

namespace {

using host::Modifiers;

// Scan 0x1E with ASCII 0x61 gives 0x1E00 | 0x61 = 0x1E61, the word for a plain "a".
uint16_t word(pc::Key k) { return static_cast<uint16_t>(k.scan << 8 | k.ascii); }

// These helpers start from a default Modifiers, which has no flag set, so each value holds just
// what its name says. Left and right Shift are separate flags because they have separate bits in
// the state byte.
Modifiers shift() { Modifiers m; m.left_shift = true; return m; }
Modifiers rshift() { Modifiers m; m.right_shift = true; return m; }
Modifiers ctrl() { Modifiers m; m.ctrl = true; return m; }
Modifiers alt() { Modifiers m; m.alt = true; return m; }
Modifiers caps() { Modifiers m; m.caps_lock = true; return m; }
Modifiers caps_shift() { Modifiers m = caps(); m.left_shift = true; return m; }
Modifiers num() { Modifiers m; m.num_lock = true; return m; }
Modifiers num_shift() { Modifiers m = num(); m.left_shift = true; return m; }

struct UsageCase {
  uint16_t usage;
  Modifiers mods;
  uint16_t expected;  // BIOS word, scan * 256 + ASCII
  // Printed when a case fails, to tell which row it was.
  const char* what;
};

// For letters, Caps Lock and Shift each swap the case, so both together give "a" again. Ctrl keeps
// the low five bits of the letter: 0x61 becomes 0x01. Alt leaves ASCII 0, and the scan code alone
// names the key: 0x1E is 30, hence 256+30. A function key changes its scan code instead: F1 is
// 0x3B, and 0x54, 0x5E or 0x68 with Shift, Ctrl or Alt.
TEST(PcKeys, UsageAndModifiers_GiveTheBiosWord) {
  const UsageCase cases[] = {
      {0x04, {},           0x1E61, "a"},
      {0x04, shift(),      0x1E41, "Shift+a"},
      {0x04, rshift(),     0x1E41, "right Shift+a"},
      {0x04, caps(),       0x1E41, "Caps Lock a"},
      {0x04, caps_shift(), 0x1E61, "Caps Lock and Shift cancel"},
      {0x04, ctrl(),       0x1E01, "Ctrl+A"},
      {0x04, alt(),        0x1E00, "Alt+A gives 256+30"},
      {0x1D, {},           0x2C7A, "z"},
      {0x1E, {},           0x0231, "1"},
      {0x1E, shift(),      0x0221, "!"},
      {0x1E, caps(),       0x0231, "Caps Lock leaves digits"},
      {0x1F, ctrl(),       0x0300, "Ctrl+2: ASCII 0, scan 3"},
      {0x1F, alt(),        0x7900, "Alt+2"},
      {0x23, ctrl(),       0x071E, "Ctrl+6"},
      {0x27, {},           0x0B30, "0"},
      {0x28, {},           0x1C0D, "Enter"},
      {0x28, ctrl(),       0x1C0A, "Ctrl+Enter"},
      {0x29, {},           0x011B, "Esc"},
      {0x2A, {},           0x0E08, "Backspace"},
      {0x2B, {},           0x0F09, "Tab"},
      {0x2B, shift(),      0x0F00, "Shift+Tab"},
      {0x2C, {},           0x3920, "Space"},
      {0x2D, shift(),      0x0C5F, "_"},
      {0x2F, shift(),      0x1A7B, "{"},
      {0x31, {},           0x2B5C, "backslash"},
      {0x34, shift(),      0x2822, "double quote"},
      {0x38, shift(),      0x353F, "?"},
      {0x3A, {},           0x3B00, "F1 gives 256+59"},
      {0x3A, shift(),      0x5400, "Shift+F1"},
      {0x3A, ctrl(),       0x5E00, "Ctrl+F1"},
      {0x3A, alt(),        0x6800, "Alt+F1"},
      {0x43, {},           0x4400, "F10"},
      {0x49, {},           0x5200, "Ins"},
      {0x4A, {},           0x4700, "Home"},
      {0x4B, {},           0x4900, "PgUp"},
      {0x4C, {},           0x5300, "Del"},
      {0x4D, {},           0x4F00, "End"},
      {0x4E, {},           0x5100, "PgDn"},
      {0x4F, {},           0x4D00, "Right"},
      {0x50, {},           0x4B00, "Left"},
      {0x50, ctrl(),       0x7300, "Ctrl+Left"},
      {0x51, {},           0x5000, "Down"},
      {0x52, {},           0x4800, "Up gives 256+72"},
      {0x5F, {},           0x4700, "keypad 7 without Num Lock is Home"},
      {0x5F, num(),        0x4737, "keypad 7 with Num Lock"},
      {0x5F, num_shift(),  0x4700, "Num Lock and Shift cancel"},
      {0x58, {},           0x1C0D, "keypad Enter"},
  };
  for (const UsageCase& c : cases) {
    // A fresh key for each row, so that a value left from the row before cannot pass for this
    // one's.
    pc::Key key{};
    ASSERT_TRUE(host::pc_key_for_usage(c.usage, c.mods, &key)) << c.what;
    EXPECT_EQ(word(key), c.expected) << c.what;
  }
}

// The return value has to tell this, because ASCII 0 is no sign of a missing key: Ctrl+2 gives
// 0x0300 and is a real key, while Ctrl+1 gives none.
TEST(PcKeys, KeysThatGiveNothing_AreNotReported) {
  pc::Key key{};
  EXPECT_FALSE(host::pc_key_for_usage(0xE1, {}, &key));      // left Shift alone
  EXPECT_FALSE(host::pc_key_for_usage(0x39, {}, &key));      // Caps Lock
  EXPECT_FALSE(host::pc_key_for_usage(0x1E, ctrl(), &key));  // Ctrl+1
  EXPECT_FALSE(host::pc_key_for_usage(0x5D, {}, &key));      // keypad 5 without Num Lock
}

TEST(PcKeys, ShiftStateByte_HasTheBiosBits) {
  Modifiers all;
  all.right_shift = all.left_shift = all.ctrl = all.alt = true;
  all.scroll_lock = all.num_lock = all.caps_lock = all.insert = true;
  EXPECT_EQ(host::shift_state_byte({}), 0x00);
  EXPECT_EQ(host::shift_state_byte(rshift()), 0x01);
  EXPECT_EQ(host::shift_state_byte(shift()), 0x02);
  EXPECT_EQ(host::shift_state_byte(ctrl()), 0x04);
  EXPECT_EQ(host::shift_state_byte(alt()), 0x08);
  EXPECT_EQ(host::shift_state_byte(num()), 0x20);
  EXPECT_EQ(host::shift_state_byte(caps()), 0x40);
  // Scroll Lock and Insert are covered only here: the six bits checked above add up to 0x6F, so
  // these two flags must supply the remaining 0x90.
  EXPECT_EQ(host::shift_state_byte(all), 0xFF);
}

// A character typed with Shift keeps the scan code of its key: '*' is on the 8 key, so its word is
// 0x092A. A byte that no key types, such as 0xE9, still gets through, with scan code 0.
TEST(PcKeys, Characters_AreTypedWithTheirKeys) {
  const struct {
    uint8_t byte;
    uint16_t expected;
  } cases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {'0', 0x0B30}, {'@', 0x0340}, {' ', 0x3920}, {'{', 0x1A7B},
      {'\\', 0x2B5C}, {'/', 0x352F}, {'*', 0x092A}, {0x0D, 0x1C0D}, {0x1B, 0x011B}, {0x08, 0x0E08},
      {0x09, 0x0F09}, {0x01, 0x1E01}, {0x7F, 0x0E7F}, {0xE9, 0x00E9},
  };
  for (const auto& c : cases) EXPECT_EQ(word(host::pc_key_for_char(c.byte)), c.expected) << int(c.byte);
}

// The desktop's text input: printable ASCII is typed with its US key; anything else no PC key gives. A press
// that types a character leaves it to the text input; with Ctrl or Alt it is a combination by position.
TEST(PcKeys, TextInputCharacters_AndThePressesThatLeaveThemToIt) {
  const struct {
    char32_t character;
    uint16_t expected;  // 0: no key
  } characters[] = {
      {U'z', 0x2C7A}, {U'Z', 0x2C5A}, {U'@', 0x0340}, {U'\\', 0x2B5C}, {U' ', 0x3920}, {U'~', 0x297E},
      {U'\x1F', 0}, {U'\x7F', 0}, {U'\u00E9', 0}, {U'\u0BA4', 0},
  };
  for (const auto& c : characters) {
    pc::Key key{};
    // Stricter than pc_key_for_char: 0x7F and 0xE9 give a word there but are refused here.
    EXPECT_EQ(host::pc_key_for_character(c.character, &key), c.expected != 0) << int(c.character);
    if (c.expected != 0) {
      EXPECT_EQ(word(key), c.expected) << int(c.character);
    }
  }
  const Modifiers none;
  EXPECT_TRUE(host::usage_types_text(0x1D, none));        // z
  EXPECT_TRUE(host::usage_types_text(0x2C, none));        // space
  EXPECT_FALSE(host::usage_types_text(0x1D, ctrl()));
  EXPECT_FALSE(host::usage_types_text(0x1D, alt()));
  // Enter and Tab have ASCII codes too, but these are control codes, not text, so the presses stay
  // with the key translation.
  EXPECT_FALSE(host::usage_types_text(0x28, none));       // Enter
  EXPECT_FALSE(host::usage_types_text(0x2B, none));       // Tab
  EXPECT_FALSE(host::usage_types_text(0x3A, none));       // F1
  EXPECT_FALSE(host::usage_types_text(0x5F, none));       // keypad 7 without Num Lock: Home
}

}  // namespace
