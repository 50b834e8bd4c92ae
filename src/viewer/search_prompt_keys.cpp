// The search prompt's keys (see search_prompt.h).
#include <cstring>

#include "core/prompt/prompt.h"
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

// The keys that move the focus, end the prompt, open a Roman passage or are refused in mode 0; every other key
// edits the string as in any prompt line.
PromptStep string_key(SearchPrompt& p, uint16_t key) {
  char* text = edited_string(p);
  const uint16_t len = static_cast<uint16_t>(std::strlen(text));
  if (p.cursor > len) p.cursor = len;
  switch (key) {
    case kKeyUp:
    case kKeyDown:
      if (p.mode != SearchMode::kNumber) p.remembered_cursor = p.cursor;
      p.mode_focus = true;
      return PromptStep::kGoOn;
    case kKeyEnter: return PromptStep::kEnter;
    case kKeyEsc: return PromptStep::kEsc;
    case kKeyCtrlC: return PromptStep::kGoOn;
    default: break;
  }
  if (key < 0x100 && p.mode == SearchMode::kNumber && !is_location_char(key)) return PromptStep::kGoOn;
  if (key == '\\' && p.mode != SearchMode::kNumber) {
    if (len + sizeof kRomanPair - 1 <= capacity_of(p)) {
      insert(text, p.cursor, kRomanPair, sizeof kRomanPair - 1);
      p.cursor += kRomanPairBefore;
    }
    return PromptStep::kGoOn;
  }
  prompt::apply_prompt_key(text, capacity_of(p), &p.cursor, key);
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
