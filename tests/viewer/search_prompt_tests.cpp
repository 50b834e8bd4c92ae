// The search prompt's keys: editing, the Roman-passage pair, the location string's characters, the mode field,
// and the capacities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/keys.h"
#include "viewer/search_prompt.h"

namespace {

using viewer::SearchMode;
using viewer::kKeyDown, viewer::kKeyUp, viewer::kKeyLeft, viewer::kKeyRight, viewer::kKeyHome, viewer::kKeyEnd,
    viewer::kKeyBackspace, viewer::kKeyDel, viewer::kKeyEnter, viewer::kKeyEsc, viewer::kKeyTimeOut;

// Each character becomes the key code of the same value, which holds for ASCII text only.
std::vector<uint16_t> keys_of(const std::string& text) { return std::vector<uint16_t>(text.begin(), text.end()); }

// Only the step of the last key is returned, and kGoOn when there are no keys. The prompt is
// changed in place, so later calls carry on from where earlier ones left it.
viewer::PromptStep type(viewer::SearchPrompt& p, const std::vector<uint16_t>& keys) {
  viewer::PromptStep step = viewer::PromptStep::kGoOn;
  for (uint16_t k : keys) step = viewer::apply_search_key(p, k);
  return step;
}

TEST(SearchPromptKeys, Editing_Cases) {
  struct Case {
    std::vector<uint16_t> keys;
    std::string search;
    uint16_t cursor;
  };
  // In the third row Left moves the cursor from 3 to 2, and Backspace then removes the b before
  // it, leaving ac with the cursor at 1. In the last row the backslash inserts six characters with
  // the cursor in their middle, at 4, so the b typed next lands between them and moves it to 5.
  const Case kCases[] = {
      {keys_of("naan"), "naan", 4},
      {{'a', 'b', kKeyHome, 'x', kKeyEnd, 'y'}, "xaby", 4},
      {{'a', 'b', 'c', kKeyLeft, kKeyBackspace}, "ac", 1},
      {{'a', 'b', 'c', kKeyHome, kKeyDel, kKeyRight, kKeyRight}, "bc", 2},
      {{kKeyLeft, kKeyBackspace, kKeyDel, 0x13B, kKeyTimeOut, 3}, "", 0},  // nothing to do; F1, time-out, Ctrl-C
      {{'a', '\\', 'b'}, "a\\etb\\bt", 5},                                 // \et, cursor, \bt
  };
  for (const Case& c : kCases) {
    viewer::SearchPrompt p;
    EXPECT_EQ(type(p, c.keys), viewer::PromptStep::kGoOn);
    EXPECT_EQ(std::string(p.search), c.search);
    EXPECT_EQ(p.cursor, c.cursor);
  }
}

TEST(SearchPromptKeys, LocationMode_TakesOnlyVerseCharacters) {
  viewer::SearchPrompt p;
  p.mode = SearchMode::kNumber;
  // The letters, the minus sign and the backslash are dropped, not passed on to the search string.
  type(p, keys_of("3a.2/1:b-\\"));
  EXPECT_STREQ(p.location, "3.2/1:");
  EXPECT_STREQ(p.search, "");
}

TEST(SearchPromptKeys, Capacities_RefuseKeysBeyondThem) {
  viewer::SearchPrompt p;
  type(p, keys_of(std::string(120, 'a')));
  EXPECT_EQ(std::string(p.search), std::string(99, 'a'));
  p = viewer::SearchPrompt();
  // The pair is inserted whole or not at all: 94 and 6 would make 100, one more than the 99 that
  // fit.
  type(p, keys_of(std::string(94, 'a') + "\\"));  // the pair would make 100
  EXPECT_EQ(std::string(p.search), std::string(94, 'a'));
  type(p, keys_of(std::string("\\")));
  p.mode = SearchMode::kNumber;
  type(p, keys_of(std::string(60, '1')));
  EXPECT_EQ(std::string(p.location), std::string(49, '1'));
}

TEST(SearchPromptKeys, ModeField_StepsModesAndKeepsCursors) {
  viewer::SearchPrompt p;
  // Left puts the cursor at 2 before Down enters the mode field. That is the position Up must
  // bring back later.
  type(p, {'a', 'b', 'c', kKeyLeft, kKeyDown});
  EXPECT_TRUE(p.mode_focus);
  // A new prompt starts in mode 2, so one step leads to 3, kAtEnd.
  type(p, {'x'});  // any key: next mode
  EXPECT_EQ(p.mode, SearchMode::kAtEnd);
  type(p, {'x', kKeyTimeOut});  // 3 wraps to 0; a time-out changes nothing
  EXPECT_EQ(p.mode, SearchMode::kNumber);
  type(p, {kKeyLeft, kKeyLeft});  // 0 wraps to 3, then 2
  EXPECT_EQ(p.mode, SearchMode::kAnywhere);
  type(p, {kKeyUp});
  EXPECT_FALSE(p.mode_focus);
  EXPECT_EQ(p.cursor, 2);  // the remembered cursor
  type(p, {kKeyDown, kKeyLeft, kKeyLeft});  // to mode 0
  // Enter also works from the mode field, and it takes the focus off that field.
  EXPECT_EQ(type(p, {kKeyEnter}), viewer::PromptStep::kEnter);
  EXPECT_FALSE(p.mode_focus);
  // The cursor is now 0, not the 2 kept for the search string. The location string, which mode 0
  // edits, is still empty.
  EXPECT_EQ(p.cursor, 0);
  EXPECT_EQ(type(p, {kKeyDown, kKeyEsc}), viewer::PromptStep::kEsc);
  EXPECT_EQ(type(p, {kKeyEsc}), viewer::PromptStep::kEsc);
}

}  // namespace
