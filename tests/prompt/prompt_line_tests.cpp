// The one-key line editor and the cleaning of file names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/prompt/prompt.h"

namespace {

// Types keys into a DOS-style prompt and checks the text, the cursor and the code handed back,
// then checks how file names are cleaned. Both functions work in place on a zero-terminated
// buffer: apply_prompt_key moves the cursor through a pointer, while clean_file_name returns the
// new one. A caller that cleans after each key must store that result before the next key, as the
// key-by-key test does.
struct Typed {
  std::string text;
  uint16_t cursor;
};

Typed type_keys(std::string start, uint16_t cursor, const std::vector<uint16_t>& keys, uint16_t capacity = 79) {
  // Zeroed throughout, so the copied start text, and whatever the keys make of it, ends in a zero
  // byte.
  char buffer[128] = {};
  std::memcpy(buffer, start.data(), start.size());
  for (uint16_t key : keys) prompt::apply_prompt_key(buffer, capacity, &cursor, key);
  return {buffer, cursor};
}

}  // namespace

TEST(PromptKey, KeySequences_EditTextAndCursor) {
  struct Case {
    const char* name;
    std::string start;
    uint16_t cursor;
    std::vector<uint16_t> keys;
    std::string text;
    uint16_t cursor_after;
  };
  // Keys keep their low nine bits, and a set ninth bit marks a key that is not a character. So
  // 0xFF05 becomes 0x105 and changes nothing, and 0x0161 stays 0x161 and is not taken for 'a',
  // which is 0x61.
  const std::vector<Case> cases = {
      {"insert before cursor", "", 0, {'a', 'b', prompt::kKeyLeft, 'c'}, "acb", 2},
      {"del at end removes last", "abc", 3, {prompt::kKeyDel}, "ab", 2},
      {"del removes char under cursor", "abc", 1, {prompt::kKeyDel}, "ac", 1},
      {"backspace at 0 does nothing", "abc", 0, {prompt::kKeyBackspace}, "abc", 0},
      {"esc keeps text, cursor 0", "abc", 2, {prompt::kKeyEsc}, "abc", 0},
      {"ctrl-c acts as esc", "abc", 2, {prompt::kKeyCtrlC}, "abc", 0},
      {"home then end", "abc", 1, {prompt::kKeyHome, prompt::kKeyEnd}, "abc", 3},
      {"right stops at end", "ab", 1, {prompt::kKeyRight, prompt::kKeyRight}, "ab", 2},
      {"function key and time-out change nothing", "ab", 1, {0x13B, 0xFF05}, "ab", 1},
      {"zero key is not inserted", "ab", 1, {0}, "ab", 1},
      {"time-out high bits are dropped", "a", 1, {0x0161}, "a", 1},
  };
  for (const Case& c : cases) {
    const Typed t = type_keys(c.start, c.cursor, c.keys);
    EXPECT_EQ(t.text, c.text) << c.name;
    EXPECT_EQ(t.cursor, c.cursor_after) << c.name;
  }
}

TEST(PromptKey, ReturnedCodes_EscForCtrlCAndLowNineBits) {
  char buffer[8] = "ab";
  uint16_t cursor = 2;
  EXPECT_EQ(prompt::apply_prompt_key(buffer, 7, &cursor, prompt::kKeyCtrlC), 27);
  EXPECT_EQ(prompt::apply_prompt_key(buffer, 7, &cursor, 0x140), 0x140);
  EXPECT_EQ(prompt::apply_prompt_key(buffer, 7, &cursor, 0xFF00 | 0x40), 0x140);
}

TEST(PromptKey, FullBuffer_TakesNoMoreCharacters) {
  // The capacity counts characters without the closing zero: x makes four, and y is refused
  // without moving the cursor.
  const Typed t = type_keys("abc", 1, {'x', 'y'}, 4);
  EXPECT_EQ(t.text, "axbc");
  EXPECT_EQ(t.cursor, 2);
}

TEST(CleanFileName, Names_AreCleanedAsDosHoldsThem) {
  struct Case {
    const char* typed;
    const char* cleaned;
  };
  // Each path part is cut to eight characters and each extension to three, and the count starts
  // afresh after a backslash. Spaces, hyphens and underscores go, a slash becomes a backslash, and
  // a colon survives only behind the drive letter.
  const std::vector<Case> cases = {
      {"verylongname.text", "VERYLONG.TEX"},
      {"my file-1.txt", "MYFILE1.TXT"},
      {"c:\\dir\\sub\\f.txt", "C:\\DIR\\SUB\\F.TXT"},
      {"a.bcde.fghij", "A.BCD.FGH"},
      {"Documents/poems/kural.txt", "DOCUMENT\\POEMS\\KURAL.TXT"},
      {"d:a:b", "D:AB"},
      {"x@y_z$", "X@YZ"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char name[128] = {};
    std::strcpy(name, c.typed);
    prompt::clean_file_name(name, static_cast<uint16_t>(std::strlen(name)));
    EXPECT_STREQ(name, c.cleaned) << c.typed;
  }
}

TEST(CleanFileName, TypedKeyByKey_CursorStaysBehindLastTyped) {
  for (const char* typed : {"c:\\dir\\sub\\f.txt", "my file-1.txt", "verylongname.text"}) {
    char name[128] = {};
    uint16_t cursor = 0;
    for (const char* p = typed; *p != 0; ++p) {
      prompt::apply_prompt_key(name, 79, &cursor, static_cast<uint8_t>(*p));
      // Cleaning runs on text already cleaned, so a second pass must change nothing. When the
      // typed character is dropped, the cursor has to step back with it.
      cursor = prompt::clean_file_name(name, cursor);
      EXPECT_EQ(cursor, std::strlen(name)) << typed << " after " << (p - typed + 1) << " keys";
    }
  }
}

TEST(CleanFileName, CursorInMiddle_CountsKeptCharactersBeforeIt) {
  char name[32] = "ab cd";
  EXPECT_EQ(prompt::clean_file_name(name, 4), 3);  // a, b and c stood before index 4; the space went
  EXPECT_STREQ(name, "ABCD");
}
