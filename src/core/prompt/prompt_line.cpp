// The line editor behind every typed input outside the document.
#include <cstring>

#include "core/prompt/prompt.h"

namespace prompt {
namespace {

void remove_before(char* text, uint16_t* cursor) {
  if (*cursor == 0) return;
  // The + 1 moves the terminating zero along with the tail.
  std::memmove(text + *cursor - 1, text + *cursor, std::strlen(text + *cursor) + 1);
  --*cursor;
}

}  // namespace

uint16_t apply_prompt_key(char* text, uint16_t capacity, uint16_t* cursor, uint16_t key) {
  key &= 0x1FF;
  const size_t length = std::strlen(text);
  // With a cursor past the end, length - *cursor would wrap in the insert below.
  if (*cursor > length) *cursor = static_cast<uint16_t>(length);
  switch (key) {
    case kKeyEsc:
    case kKeyCtrlC:
      *cursor = 0;
      return kKeyEsc;
    case kKeyEnter:
      return key;
    case kKeyBackspace:
      remove_before(text, cursor);
      return key;
    case kKeyHome:
      *cursor = 0;
      return key;
    case kKeyLeft:
      if (*cursor > 0) --*cursor;
      return key;
    case kKeyRight:
      if (text[*cursor] != 0) ++*cursor;
      return key;
    case kKeyEnd:
      *cursor = static_cast<uint16_t>(length);
      return key;
    case kKeyDel:
      // Stepping over the character lets remove_before delete it: in "abc" at 1 the cursor goes to
      // 2, b is dropped and the cursor returns to 1.
      if (text[*cursor] != 0) ++*cursor;
      remove_before(text, cursor);
      return key;
    default:
      break;
  }
  // Codes from 100h up without a case above leave the text alone but are still returned. The
  // buffer needs capacity + 1 bytes, for the zero.
  if (key < 0x100 && key != 0 && length < capacity) {
    std::memmove(text + *cursor + 1, text + *cursor, length - *cursor + 1);
    text[*cursor] = static_cast<char>(key);
    ++*cursor;
  }
  return key;
}

}  // namespace prompt
