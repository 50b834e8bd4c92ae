// prompt_key: one key from the keyboard, applied to the caller's string.
#include "core/prompt/prompt.h"
#include "core/render/keyboard.h"

namespace prompt {

uint16_t prompt_key(pc::Machine& m, char* text, uint16_t capacity, uint16_t* cursor) {
  constexpr uint16_t kWaitForever = 32766;
  return apply_prompt_key(text, capacity, cursor, render::read_key(m, kWaitForever));
}

}  // namespace prompt
