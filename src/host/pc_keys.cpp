// The US PC keyboard table and the lookups over it (see pc_keys.h). A word is scan code * 256 + ASCII, as the
// keyboard BIOS stores it in its type-ahead buffer; 0 means the key gives nothing in that column.
#include "host/pc_keys.h"

#include <cctype>
#include <string>

namespace host {
namespace {

struct KeyRow {
  uint16_t usage;   // USB usage number (SDL scancode)
  const char* name; // the name key scripts use, or nullptr for keys named by their character
  uint16_t plain;   // BIOS word alone (for keypad keys: with Num Lock off)
  uint16_t shift;   // with Shift
  uint16_t ctrl;    // with Ctrl
  uint16_t alt;     // with Alt
  uint16_t num;     // keypad keys with Num Lock on (and no Shift), else 0
};

// usage  name         plain   shift   ctrl    alt     num
constexpr KeyRow kKeys[] = {
    {0x04, nullptr,     0x1E61, 0x1E41, 0x1E01, 0x1E00, 0},  // a
    {0x05, nullptr,     0x3062, 0x3042, 0x3002, 0x3000, 0},  // b
    {0x06, nullptr,     0x2E63, 0x2E43, 0x2E03, 0x2E00, 0},  // c
    {0x07, nullptr,     0x2064, 0x2044, 0x2004, 0x2000, 0},  // d
    {0x08, nullptr,     0x1265, 0x1245, 0x1205, 0x1200, 0},  // e
    {0x09, nullptr,     0x2166, 0x2146, 0x2106, 0x2100, 0},  // f
    {0x0A, nullptr,     0x2267, 0x2247, 0x2207, 0x2200, 0},  // g
    {0x0B, nullptr,     0x2368, 0x2348, 0x2308, 0x2300, 0},  // h
    {0x0C, nullptr,     0x1769, 0x1749, 0x1709, 0x1700, 0},  // i
    {0x0D, nullptr,     0x246A, 0x244A, 0x240A, 0x2400, 0},  // j
    {0x0E, nullptr,     0x256B, 0x254B, 0x250B, 0x2500, 0},  // k
    {0x0F, nullptr,     0x266C, 0x264C, 0x260C, 0x2600, 0},  // l
    {0x10, nullptr,     0x326D, 0x324D, 0x320D, 0x3200, 0},  // m
    {0x11, nullptr,     0x316E, 0x314E, 0x310E, 0x3100, 0},  // n
    {0x12, nullptr,     0x186F, 0x184F, 0x180F, 0x1800, 0},  // o
    {0x13, nullptr,     0x1970, 0x1950, 0x1910, 0x1900, 0},  // p
    {0x14, nullptr,     0x1071, 0x1051, 0x1011, 0x1000, 0},  // q
    {0x15, nullptr,     0x1372, 0x1352, 0x1312, 0x1300, 0},  // r
    {0x16, nullptr,     0x1F73, 0x1F53, 0x1F13, 0x1F00, 0},  // s
    {0x17, nullptr,     0x1474, 0x1454, 0x1414, 0x1400, 0},  // t
    {0x18, nullptr,     0x1675, 0x1655, 0x1615, 0x1600, 0},  // u
    {0x19, nullptr,     0x2F76, 0x2F56, 0x2F16, 0x2F00, 0},  // v
    {0x1A, nullptr,     0x1177, 0x1157, 0x1117, 0x1100, 0},  // w
    {0x1B, nullptr,     0x2D78, 0x2D58, 0x2D18, 0x2D00, 0},  // x
    {0x1C, nullptr,     0x1579, 0x1559, 0x1519, 0x1500, 0},  // y
    {0x1D, nullptr,     0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, 0},  // z
    {0x1E, nullptr,     0x0231, 0x0221, 0,      0x7800, 0},  // 1 !
    {0x1F, nullptr,     0x0332, 0x0340, 0x0300, 0x7900, 0},  // 2 @   (Ctrl+2 gives ASCII 0, scan 3)
    {0x20, nullptr,     0x0433, 0x0423, 0,      0x7A00, 0},  // 3 #
    {0x21, nullptr,     0x0534, 0x0524, 0,      0x7B00, 0},  // 4 $
    {0x22, nullptr,     0x0635, 0x0625, 0,      0x7C00, 0},  // 5 %
    {0x23, nullptr,     0x0736, 0x075E, 0x071E, 0x7D00, 0},  // 6 ^
    {0x24, nullptr,     0x0837, 0x0826, 0,      0x7E00, 0},  // 7 &
    {0x25, nullptr,     0x0938, 0x092A, 0,      0x7F00, 0},  // 8 *
    {0x26, nullptr,     0x0A39, 0x0A28, 0,      0x8000, 0},  // 9 (
    {0x27, nullptr,     0x0B30, 0x0B29, 0,      0x8100, 0},  // 0 )
    {0x28, "Enter",     0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, 0},
    {0x29, "Esc",       0x011B, 0x011B, 0x011B, 0x0100, 0},
    {0x2A, "Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00, 0},
    {0x2B, "Tab",       0x0F09, 0x0F00, 0x9400, 0xA500, 0},
    {0x2C, "Space",     0x3920, 0x3920, 0x3920, 0x3920, 0},
    {0x2D, nullptr,     0x0C2D, 0x0C5F, 0x0C1F, 0x8200, 0},  // - _
    {0x2E, nullptr,     0x0D3D, 0x0D2B, 0,      0x8300, 0},  // = +
    {0x2F, nullptr,     0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, 0},  // [ {
    {0x30, nullptr,     0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, 0},  // ] }
    {0x31, nullptr,     0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, 0},  // backslash |
    {0x33, nullptr,     0x273B, 0x273A, 0,      0x2700, 0},  // ; :
    {0x34, nullptr,     0x2827, 0x2822, 0,      0x2800, 0},  // ' "
    {0x35, nullptr,     0x2960, 0x297E, 0,      0x2900, 0},  // ` ~
    {0x36, nullptr,     0x332C, 0x333C, 0,      0x3300, 0},  // , <
    {0x37, nullptr,     0x342E, 0x343E, 0,      0x3400, 0},  // . >
    {0x38, nullptr,     0x352F, 0x353F, 0,      0x3500, 0},  // / ?
    {0x3A, "F1",        0x3B00, 0x5400, 0x5E00, 0x6800, 0},
    {0x3B, "F2",        0x3C00, 0x5500, 0x5F00, 0x6900, 0},
    {0x3C, "F3",        0x3D00, 0x5600, 0x6000, 0x6A00, 0},
    {0x3D, "F4",        0x3E00, 0x5700, 0x6100, 0x6B00, 0},
    {0x3E, "F5",        0x3F00, 0x5800, 0x6200, 0x6C00, 0},
    {0x3F, "F6",        0x4000, 0x5900, 0x6300, 0x6D00, 0},
    {0x40, "F7",        0x4100, 0x5A00, 0x6400, 0x6E00, 0},
    {0x41, "F8",        0x4200, 0x5B00, 0x6500, 0x6F00, 0},
    {0x42, "F9",        0x4300, 0x5C00, 0x6600, 0x7000, 0},
    {0x43, "F10",       0x4400, 0x5D00, 0x6700, 0x7100, 0},
    {0x44, "F11",       0x8500, 0x8700, 0x8900, 0x8B00, 0},
    {0x45, "F12",       0x8600, 0x8800, 0x8A00, 0x8C00, 0},
    {0x49, "Ins",       0x5200, 0x5200, 0x9200, 0xA200, 0},
    {0x4A, "Home",      0x4700, 0x4700, 0x7700, 0x9700, 0},
    {0x4B, "PgUp",      0x4900, 0x4900, 0x8400, 0x9900, 0},
    {0x4C, "Del",       0x5300, 0x5300, 0x9300, 0xA300, 0},
    {0x4D, "End",       0x4F00, 0x4F00, 0x7500, 0x9F00, 0},
    {0x4E, "PgDn",      0x5100, 0x5100, 0x7600, 0xA100, 0},
    {0x4F, "Right",     0x4D00, 0x4D00, 0x7400, 0x9D00, 0},
    {0x50, "Left",      0x4B00, 0x4B00, 0x7300, 0x9B00, 0},
    {0x51, "Down",      0x5000, 0x5000, 0x9100, 0xA000, 0},
    {0x52, "Up",        0x4800, 0x4800, 0x8D00, 0x9800, 0},
    {0x54, nullptr,     0x352F, 0x352F, 0x9500, 0xA400, 0},       // keypad /
    {0x55, nullptr,     0x372A, 0x372A, 0x9600, 0x3700, 0},       // keypad *
    {0x56, nullptr,     0x4A2D, 0x4A2D, 0x8E00, 0x4A00, 0},       // keypad -
    {0x57, nullptr,     0x4E2B, 0x4E2B, 0x9000, 0x4E00, 0},       // keypad +
    {0x58, nullptr,     0x1C0D, 0x1C0D, 0x1C0A, 0xA600, 0},       // keypad Enter
    {0x59, nullptr,     0x4F00, 0x4F31, 0x7500, 0,      0x4F31},  // keypad 1 End
    {0x5A, nullptr,     0x5000, 0x5032, 0x9100, 0,      0x5032},  // keypad 2 Down
    {0x5B, nullptr,     0x5100, 0x5133, 0x7600, 0,      0x5133},  // keypad 3 PgDn
    {0x5C, nullptr,     0x4B00, 0x4B34, 0x7300, 0,      0x4B34},  // keypad 4 Left
    {0x5D, nullptr,     0,      0x4C35, 0x8F00, 0,      0x4C35},  // keypad 5
    {0x5E, nullptr,     0x4D00, 0x4D36, 0x7400, 0,      0x4D36},  // keypad 6 Right
    {0x5F, nullptr,     0x4700, 0x4737, 0x7700, 0,      0x4737},  // keypad 7 Home
    {0x60, nullptr,     0x4800, 0x4838, 0x8D00, 0,      0x4838},  // keypad 8 Up
    {0x61, nullptr,     0x4900, 0x4939, 0x8400, 0,      0x4939},  // keypad 9 PgUp
    {0x62, nullptr,     0x5200, 0x5230, 0x9200, 0,      0x5230},  // keypad 0 Ins
    {0x63, nullptr,     0x5300, 0x532E, 0x9300, 0,      0x532E},  // keypad . Del
    {0x64, nullptr,     0x565C, 0x567C, 0,      0,      0},       // the extra backslash key of 102-key boards
};

// Shift-state bits of the BIOS data area byte 0040:0017h.
struct ShiftBit {
  bool Modifiers::*held;
  uint8_t bit;
};
// modifier                  bit
constexpr ShiftBit kShiftBits[] = {
    {&Modifiers::right_shift, 0x01},
    {&Modifiers::left_shift,  0x02},
    {&Modifiers::ctrl,        0x04},
    {&Modifiers::alt,         0x08},
    {&Modifiers::scroll_lock, 0x10},
    {&Modifiers::num_lock,    0x20},
    {&Modifiers::caps_lock,   0x40},
    {&Modifiers::insert,      0x80},
};

pc::Key key_of_word(uint16_t word) { return pc::Key{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)}; }

bool is_letter_row(const KeyRow& row) {
  uint8_t a = row.plain & 0xFF;
  return a >= 'a' && a <= 'z';
}

uint16_t word_in_column(const KeyRow& row, KeyColumn column) {
  switch (column) {
    case KeyColumn::kPlain: return row.plain;
    case KeyColumn::kShift: return row.shift;
    case KeyColumn::kCtrl: return row.ctrl;
    case KeyColumn::kAlt: return row.alt;
  }
  return 0;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

uint8_t shift_state_byte(const Modifiers& mods) {
  uint8_t bits = 0;
  for (const ShiftBit& s : kShiftBits)
    if (mods.*(s.held)) bits |= s.bit;
  return bits;
}

bool pc_key_for_usage(uint16_t usage, const Modifiers& mods, pc::Key* key) {
  for (const KeyRow& row : kKeys) {
    if (row.usage != usage) continue;
    bool shift = mods.left_shift || mods.right_shift;
    uint16_t word;
    if (mods.alt) {
      word = row.alt;
    } else if (mods.ctrl) {
      word = row.ctrl;
    } else if (row.num != 0) {
      // Keypad: Num Lock and Shift cancel each other, as on the PC.
      word = (mods.num_lock != shift) ? row.num : row.plain;
    } else if (is_letter_row(row)) {
      word = (shift != mods.caps_lock) ? row.shift : row.plain;
    } else {
      word = shift ? row.shift : row.plain;
    }
    if (word == 0) return false;
    *key = key_of_word(word);
    return true;
  }
  return false;
}

pc::Key pc_key_for_char(uint8_t byte) {
  // The main block first (the keypad duplicates some characters with other scan codes).
  for (KeyColumn column : {KeyColumn::kPlain, KeyColumn::kShift, KeyColumn::kCtrl})
    for (const KeyRow& row : kKeys) {
      if (row.usage >= 0x54) continue;
      uint16_t word = word_in_column(row, column);
      if (word != 0 && (word & 0xFF) == byte) return key_of_word(word);
    }
  return pc::Key{byte, 0};
}

bool pc_key_for_character(char32_t character, pc::Key* key) {
  if (character < 0x20 || character > 0x7E) return false;
  *key = pc_key_for_char(static_cast<uint8_t>(character));
  return true;
}

bool usage_types_text(uint16_t usage, const Modifiers& mods) {
  if (mods.ctrl || mods.alt) return false;
  pc::Key key;
  return pc_key_for_usage(usage, mods, &key) && key.ascii >= 0x20 && key.ascii <= 0x7E;
}

bool pc_key_for_name(std::string_view name, KeyColumn column, pc::Key* key) {
  const KeyRow* found = nullptr;
  if (name.size() == 1) {
    uint8_t c = static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(name[0])));
    for (const KeyRow& row : kKeys) {
      if (row.usage >= 0x54 || row.name != nullptr) continue;
      if ((row.plain & 0xFF) == c || (row.shift & 0xFF) == c) {
        found = &row;
        break;
      }
    }
  } else {
    for (const KeyRow& row : kKeys)
      if (row.name != nullptr && equal_ignoring_case(name, row.name)) found = &row;
  }
  if (found == nullptr) return false;
  uint16_t word = word_in_column(*found, column);
  if (word == 0) return false;
  *key = key_of_word(word);
  return true;
}

}  // namespace host
