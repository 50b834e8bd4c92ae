// Decoding terminal bytes into PC keys (see terminal_keys.h).
#include "host/terminal_keys.h"

#include <string_view>

#include "host/pc_keys.h"

namespace host {
namespace {

struct Sequence {
  const char* after_esc;  // the bytes after ESC
  const char* key;        // the key's name in the key table
};
// after ESC  key
constexpr Sequence kSequences[] = {
    {"[A",   "Up"},   {"[B",   "Down"}, {"[C",   "Right"}, {"[D",   "Left"},
    {"OA",   "Up"},   {"OB",   "Down"}, {"OC",   "Right"}, {"OD",   "Left"},
    {"[H",   "Home"}, {"[F",   "End"},  {"OH",   "Home"},  {"OF",   "End"},
    {"[1~",  "Home"}, {"[4~",  "End"},  {"[7~",  "Home"},  {"[8~",  "End"},
    {"[2~",  "Ins"},  {"[3~",  "Del"},  {"[5~",  "PgUp"},  {"[6~",  "PgDn"},
    {"OP",   "F1"},   {"OQ",   "F2"},   {"OR",   "F3"},    {"OS",   "F4"},
    {"[11~", "F1"},   {"[12~", "F2"},   {"[13~", "F3"},    {"[14~", "F4"},
    {"[[A",  "F1"},   {"[[B",  "F2"},   {"[[C",  "F3"},    {"[[D",  "F4"},  {"[[E", "F5"},
    {"[15~", "F5"},   {"[17~", "F6"},   {"[18~", "F7"},    {"[19~", "F8"},
    {"[20~", "F9"},   {"[21~", "F10"},  {"[23~", "F11"},   {"[24~", "F12"},
    {"[Z",   "Shift-Tab"},
};

// Terminal bytes that mean another key than the character they are.
struct ByteKey {
  uint8_t byte;
  const char* key;
};
// byte  key
constexpr ByteKey kByteKeys[] = {
    {0x0A, "Enter"},      // a terminal in raw mode sends LF for Enter on some set-ups
    {0x0D, "Enter"},
    {0x7F, "Backspace"},  // most terminals send DEL for the Backspace key
};

pc::Key key_named(std::string_view name) {
  pc::Key key{};
  if (name.substr(0, 6) == "Shift-")
    pc_key_for_name(name.substr(6), KeyColumn::kShift, &key);
  else
    pc_key_for_name(name, KeyColumn::kPlain, &key);
  return key;
}

pc::Key key_of_byte(uint8_t byte) {
  for (const ByteKey& b : kByteKeys)
    if (b.byte == byte) return key_named(b.key);
  return pc_key_for_char(byte);
}

// The length of the escape sequence at bytes[i] (which is ESC), however it ends.
size_t sequence_length(const uint8_t* bytes, size_t count, size_t i) {
  size_t j = i + 1;
  if (j >= count) return 1;
  if (bytes[j] == 'O') return j + 2 <= count ? 3 : count - i;
  if (bytes[j] != '[') return 2;
  ++j;
  if (j < count && bytes[j] == '[') return j + 2 <= count ? 4 : count - i;  // the Linux console's ESC [ [ A
  while (j < count && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;           // parameters
  while (j < count && bytes[j] >= 0x20 && bytes[j] <= 0x2F) ++j;           // intermediates
  return (j < count ? j + 1 : j) - i;                                       // the final byte
}

}  // namespace

std::vector<pc::Key> decode_terminal_bytes(const uint8_t* bytes, size_t count) {
  std::vector<pc::Key> keys;
  size_t i = 0;
  while (i < count) {
    if (bytes[i] != 0x1B) {
      keys.push_back(key_of_byte(bytes[i]));
      ++i;
      continue;
    }
    if (i + 1 >= count || bytes[i + 1] == 0x1B) {
      keys.push_back(pc_key_for_char(0x1B));
      ++i;
      continue;
    }
    if (bytes[i + 1] != '[' && bytes[i + 1] != 'O') {
      // ESC and a character: the terminal's way of sending Alt with that key.
      pc::Key alt{};
      char name[2] = {static_cast<char>(bytes[i + 1]), 0};
      if (pc_key_for_name(name, KeyColumn::kAlt, &alt)) keys.push_back(alt);
      i += 2;
      continue;
    }
    size_t length = sequence_length(bytes, count, i);
    std::string_view body(reinterpret_cast<const char*>(bytes + i + 1), length - 1);
    for (const Sequence& s : kSequences)
      if (body == s.after_esc) {
        keys.push_back(key_named(s.key));
        break;
      }
    i += length;
  }
  return keys;
}

}  // namespace host
