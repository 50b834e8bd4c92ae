// The search prompt's keys (see search_prompt.h).
#include <cstring>

#include "viewer/keys.h"
#include "viewer/search_prompt.h"

namespace viewer {
namespace {

constexpr char kRomanPair[] = "\\et\\bt";  // a backslash opens a Roman passage: \et, the cursor, \bt
constexpr uint16_t kRomanPairBefore = 3;   // characters of it before the cursor

bool is_location_char(uint16_t key) { return key >= 0x2E && key <= 0x3A; }

uint16_t capacity_of(const SearchPrompt& p) {
  return p.mode == SearchMode::kNumber ? kLocationChars : kSearchChars;
}

void insert(char* text, uint16_t at, const char* what, uint16_t count) {
  size_t len = std::strlen(text);
  std::memmove(text + at + count, text + at, len - at + 1);
  std::memcpy(text + at, what, count);
}

void erase_before(char* text, uint16_t& cursor) {
  if (cursor == 0) return;
  size_t len = std::strlen(text);
  std::memmove(text + cursor - 1, text + cursor, len - cursor + 1);
  --cursor;
}

PromptStep string_key(SearchPrompt& p, uint16_t key) {
  char* text = edited_string(p);
  const uint16_t len = static_cast<uint16_t>(std::strlen(text));
  if (p.cursor > len) p.cursor = len;
  switch (key) {
    case kKeyHome: p.cursor = 0; break;
    case kKeyEnd: p.cursor = len; break;
    case kKeyLeft: if (p.cursor > 0) --p.cursor; break;
    case kKeyRight: if (p.cursor < len) ++p.cursor; break;
    case kKeyBackspace: erase_before(text, p.cursor); break;
    case kKeyDel:
      if (p.cursor < len) {
        ++p.cursor;
        erase_before(text, p.cursor);
      }
      break;
    case kKeyUp:
    case kKeyDown:
      if (p.mode != SearchMode::kNumber) p.remembered_cursor = p.cursor;
      p.mode_focus = true;
      break;
    case kKeyEnter: return PromptStep::kEnter;
    case kKeyEsc: return PromptStep::kEsc;
    case kKeyCtrlC: break;
    default:
      if (key >= 0x100) break;  // keys without a character, and a wait that ended without a key
      if (p.mode == SearchMode::kNumber) {
        if (!is_location_char(key) || len + 1 > kLocationChars) break;
        char ch = static_cast<char>(key);
        insert(text, p.cursor++, &ch, 1);
      } else if (key == '\\') {
        if (len + sizeof kRomanPair - 1 > capacity_of(p)) break;
        insert(text, p.cursor, kRomanPair, sizeof kRomanPair - 1);
        p.cursor += kRomanPairBefore;
      } else {
        if (key == 0 || len + 1 > kSearchChars) break;
        char ch = static_cast<char>(key);
        insert(text, p.cursor++, &ch, 1);
      }
  }
  return PromptStep::kGoOn;
}

PromptStep mode_key(SearchPrompt& p, uint16_t key) {
  switch (key) {
    case kKeyTimeOut: return PromptStep::kGoOn;
    case kKeyLeft:
      p.mode = static_cast<SearchMode>((static_cast<int>(p.mode) + 3) % 4);
      return PromptStep::kGoOn;
    case kKeyUp:
    case kKeyDown:
    case kKeyCtrlC:
    case kKeyEsc:
    case kKeyEnter:
      p.mode_focus = false;
      p.cursor = p.mode == SearchMode::kNumber ? 0 : p.remembered_cursor;
      if (key == kKeyEsc) return PromptStep::kEsc;
      if (key == kKeyEnter) return PromptStep::kEnter;
      return PromptStep::kGoOn;
    default:
      p.mode = static_cast<SearchMode>((static_cast<int>(p.mode) + 1) % 4);
      return PromptStep::kGoOn;
  }
}

}  // namespace

char* edited_string(SearchPrompt& p) { return p.mode == SearchMode::kNumber ? p.location : p.search; }

PromptStep apply_search_key(SearchPrompt& p, uint16_t key) {
  return p.mode_focus ? mode_key(p, key) : string_key(p, key);
}

}  // namespace viewer
