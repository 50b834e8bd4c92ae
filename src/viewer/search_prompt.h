// The search prompt: the search string (or, in mode 0, the location string) and the mode, edited key by key.
// The key handling is apart from the drawing so that it can be followed key by key.
#pragma once

#include <cstdint>

#include "viewer/search_names.h"

namespace viewer {

constexpr uint16_t kSearchChars = 99;    // the search string's capacity
constexpr uint16_t kLocationChars = 49;  // the location string's capacity

struct SearchPrompt {
  char search[kSearchChars + 1] = {};      // Romanized Tamil with optional markup
  char location[kLocationChars + 1] = {};  // a verse number: digits and . / :
  SearchMode mode = SearchMode::kAnywhere;
  uint16_t cursor = 0;                     // in the edited string
  uint16_t remembered_cursor = 0;          // the search string's, while the mode field has the focus
  bool mode_focus = false;                 // the mode field has the focus
};

enum class PromptStep : uint8_t { kGoOn, kEnter, kEsc };

// The string the prompt edits in the current mode.
char* edited_string(SearchPrompt& p);

// Applies one folded key (keys.h). Keys that would make a string longer than its capacity are refused; a wait
// that ended without a key changes nothing.
PromptStep apply_search_key(SearchPrompt& p, uint16_t key);

}  // namespace viewer
