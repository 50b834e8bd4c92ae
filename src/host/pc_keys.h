// The PC keyboard as a table: for every key of a US PC keyboard, the BIOS word (scan code in the high byte, ASCII
// in the low byte) it gives alone, with Shift, with Ctrl and with Alt. Keys are named by their USB usage number,
// which is also the SDL scancode, so the window, the key scripts and the terminal all go through this one table.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/pc.h"

namespace host {

// The modifier keys held while a key is pressed, and the lock keys.
struct Modifiers {
  bool left_shift = false;
  bool right_shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
  bool scroll_lock = false;
  bool insert = false;
};

// The BIOS shift-state byte (0040:0017h) for these modifiers.
uint8_t shift_state_byte(const Modifiers& mods);

// The key a PC gives for the key with this USB usage number under these modifiers; false when it gives none
// (a modifier alone, a lock key, a combination the PC BIOS does not report).
bool pc_key_for_usage(uint16_t usage, const Modifiers& mods, pc::Key* key);

// The key that types this byte on a US PC keyboard (Shift or Ctrl as needed); bytes no key types (128 to 255)
// come with scan code 0, as the Alt-and-keypad entry gives them.
pc::Key pc_key_for_char(uint8_t byte);

// The key a US PC keyboard gives for a character of the desktop's text input: printable ASCII with its usual
// scan code; false for any other character, which no PC key gives.
bool pc_key_for_character(char32_t character, pc::Key* key);

// Whether this key, under these modifiers, types a printable character on a US PC keyboard: such presses reach
// the program through the desktop's text input (its layout) rather than by their position.
bool usage_types_text(uint16_t usage, const Modifiers& mods);

// Which hand of the table a named key is taken from.
enum class KeyColumn { kPlain, kShift, kCtrl, kAlt };

// A key by its name ("Enter", "F1", "PgUp", case ignored) or by a single character ("a", "2", "["), in one
// column of the table; false when there is no such key or it gives nothing in that column (Ctrl with 1).
bool pc_key_for_name(std::string_view name, KeyColumn column, pc::Key* key);

// USB usage numbers (the same as SDL scancodes) the host code refers to by name.
namespace usage {
constexpr uint16_t kA = 0x04;
constexpr uint16_t kEnter = 0x28;
constexpr uint16_t kEsc = 0x29;
constexpr uint16_t kF1 = 0x3A;
constexpr uint16_t kUp = 0x52;
constexpr uint16_t kKeypad7 = 0x5F;
}  // namespace usage

}  // namespace host
