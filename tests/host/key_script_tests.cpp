/*
 * Checks how parse_key_script turns a script's text into events, or refuses it. Good scripts come
 * from a table and are compared as one line of text made by describe, so a new case is one more
 * row. That text leaves out the shift state, which has its own test. A refused script must give no
 * events and an error that names the trouble.
 */
#include "host/key_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The events as a short text: keys as 4-digit BIOS words ("^" before a typed-ahead one), [shot FILE], [timeout].
std::string describe(const host::ScriptParse& p) {
  std::string out;
  char buf[16];
  for (const host::ScriptEvent& e : p.events) {
    if (!out.empty()) out += ' ';
    switch (e.kind) {
      case host::ScriptEvent::Kind::kKey:
        // The scan code is the high byte and the ASCII the low one: 1E and 61 print as 1E61.
        // Padding to four digits keeps the leading zero of Ctrl-2, 0300.
        std::snprintf(buf, sizeof buf, "%s%04X", e.ahead ? "^" : "", e.key.scan << 8 | e.key.ascii);
        out += buf;
        break;
      case host::ScriptEvent::Kind::kShot: out += "[shot " + e.file + "]"; break;
      case host::ScriptEvent::Kind::kTimeout: out += "[timeout]"; break;
    }
  }
  return out;
}

TEST(KeyScript, Scripts_GiveTheirEvents) {
  const struct {
    const char* script;
    const char* events;
  } cases[] = {
      {"",                         ""},
      {"aB",                       "1E61 3042"},
      {"{Enter}{Esc}{Tab}",        "1C0D 011B 0F09"},
      {"{Backspace}{Del}{Ins}",    "0E08 5300 5200"},
      {"{Home}{End}{PgUp}{PgDn}",  "4700 4F00 4900 5100"},
      {"{Up}{Down}{Left}{Right}",  "4800 5000 4B00 4D00"},
      {"{F1}{F5}{F10}",            "3B00 3F00 4400"},
      {"{enter}{pgdn}",            "1C0D 5100"},
      {"{Ctrl-X}{Ctrl-x}{Ctrl-C}", "2D18 2D18 2E03"},
      {"{Ctrl-2}",                 "0300"},
      {"{Alt-A}{Alt-a}{Alt-1}",    "1E00 1E00 7800"},
      {"{Shift-Tab}{Shift-F1}",    "0F00 5400"},
      {"{Ctrl-Left}{Alt-F1}",      "7300 6800"},
      {"{{x}",                     "1A7B 2D78 1B7D"},
      {"}",                        "1B7D"},
      {"a\nb\r\n",                 "1E61 3062"},
      {"{shot one.png}a",          "[shot one.png] 1E61"},
      {"{shot  two three.png }",   "[shot two three.png]"},
      {"{timeout}{Esc}",           "[timeout] 011B"},
      {"{ahead}{Esc}x",            "^011B 2D78"},
      {"{ahead}a{ahead}b",         "^1E61 ^3062"},
      {"a\u00e9b\u0ba4",           "1E61 3062"},     // characters no PC key gives type nothing
      {"\xe9",                     "00E9"},          // a byte that begins no UTF-8 character types itself
  };
  for (const auto& c : cases) {
    host::ScriptParse p = host::parse_key_script(c.script);
    // A row that is refused ends the test here, as its events would mean nothing; a mere mismatch
    // below lets the later rows run.
    ASSERT_TRUE(p.ok) << c.script << ": " << p.error;
    EXPECT_EQ(describe(p), c.events) << c.script;
  }
}

TEST(KeyScript, Modifiers_AreHeldInTheShiftStateWhileTheirKeyIsRead) {
  host::ScriptParse p = host::parse_key_script("a{Shift-Ins}{Ctrl-C}{Alt-X}{Ins}");
  ASSERT_TRUE(p.ok) << p.error;
  std::string states;
  for (const host::ScriptEvent& e : p.events) states += std::to_string(e.shift_state) + " ";
  // One number per event, so an extra event would show too: Shift is 2, Ctrl 4 and Alt 8, and the
  // state is back to 0 for the plain Ins after them.
  EXPECT_EQ(states, "0 2 4 8 0 ");
}

TEST(KeyScript, BadScripts_AreRefusedWithWhereAndWhat) {
  const struct {
    const char* script;
    const char* message_part;
  } cases[] = {
      {"ab{Enter",         "character 3"},
      {"{Return}",         "{Return}"},
      {"{F13}",            "{F13}"},
      {"{Ctrl-1}",         "{Ctrl-1}"},
      {"{}",               "{}"},
      {"{shot }",          "file name"},
      {"{ahead}",          "{ahead}"},
      {"{ahead}{timeout}", "{ahead}"},
      {"{ahead}{shot a}",  "{ahead}"},
  };
  for (const auto& c : cases) {
    host::ScriptParse p = host::parse_key_script(c.script);
    EXPECT_FALSE(p.ok) << c.script;
    // The a and b before the unclosed {Enter are dropped as well, so a caller cannot run half a
    // script. The position in that row's message counts from 1: the brace is character 3.
    EXPECT_TRUE(p.events.empty()) << c.script;
    EXPECT_NE(p.error.find(c.message_part), std::string::npos) << c.script << ": " << p.error;
  }
}

}  // namespace
