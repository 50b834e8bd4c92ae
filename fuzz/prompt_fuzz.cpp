// The prompt line editor and the file-name cleaning under random key sequences, as the file dialogs run them:
// one key applied, then the name cleaned. The text never passes its capacity nor loses its terminator, the
// cursor stays within it, a cleaned name holds only name characters in 8.3 parts, and cleaning is idempotent
// (a second cleaning keeps the name and the cursor).
#include <cstring>

#include "core/prompt/prompt.h"
#include "fuzz_input.h"

namespace {

// key code  (picked by the fuzzer: the editing keys, then any code from a byte)
constexpr uint16_t kKeys[] = {
    prompt::kKeyEsc,  prompt::kKeyCtrlC, prompt::kKeyEnter, prompt::kKeyBackspace, prompt::kKeyHome,
    prompt::kKeyLeft, prompt::kKeyRight, prompt::kKeyEnd,   prompt::kKeyDel,
};

void check_clean(const char* name, uint16_t cursor) {
  const size_t length = std::strlen(name);
  FUZZ_CHECK(cursor <= length);
  size_t i = 0;
  if (length >= 2 && name[1] == ':') i = 2;  // a drive kept as typed
  int part = 0;       // characters in the current name part
  int extension = -1; // characters after the period, -1 outside an extension
  for (; i < length; ++i) {
    const char ch = name[i];
    FUZZ_CHECK(prompt::is_name_char(ch) == ch && !(ch >= 'a' && ch <= 'z'));
    if (ch == '\\') {
      part = 0;
      extension = -1;
    } else if (ch == '.') {
      extension = 0;
    } else if (extension >= 0) {
      FUZZ_CHECK(++extension <= 3);
    } else {
      FUZZ_CHECK(++part <= 8);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const bool file_name = in.byte() & 1;
  const uint16_t capacity = file_name ? prompt::kFileNameChars : prompt::kSearchTextChars;
  char text[prompt::kFileNameChars + 2] = {};
  text[capacity + 1] = 0x7F;  // a guard byte just past the terminator's place
  uint16_t cursor = 0;
  while (!in.empty()) {
    const uint8_t pick = in.byte();
    const uint16_t key = pick < 16 ? kKeys[pick % 9] : static_cast<uint16_t>(pick | (in.byte() & 1 ? 0 : 0xFF00));
    const size_t before = std::strlen(text);
    const uint16_t result = prompt::apply_prompt_key(text, capacity, &cursor, key);
    const size_t length = std::strlen(text);
    FUZZ_CHECK(length <= capacity && text[capacity + 1] == 0x7F);
    FUZZ_CHECK(cursor <= length);
    FUZZ_CHECK(length <= before + 1);
    if ((key & 0x1FF) == prompt::kKeyEsc || (key & 0x1FF) == prompt::kKeyCtrlC) {
      FUZZ_CHECK(result == prompt::kKeyEsc && cursor == 0 && length == before);
      continue;
    }
    FUZZ_CHECK(result == (key & 0x1FF));
    if (!file_name) continue;
    cursor = prompt::clean_file_name(text, cursor);
    FUZZ_CHECK(std::strlen(text) <= length);
    check_clean(text, cursor);
    char again[sizeof text];
    std::memcpy(again, text, sizeof text);
    FUZZ_CHECK(prompt::clean_file_name(again, cursor) == cursor);
    FUZZ_CHECK(std::strcmp(again, text) == 0);
  }
  return 0;
}
