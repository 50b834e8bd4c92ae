// Scripted runs of the selection, the clip buffer, search and replace, and printing, checking the bytes of the
// files written and of the printer stream.
#include <gtest/gtest.h>

#include <string>

#include "editor_e2e/kirnu_run.h"
#include "render/screenshot_rows.h"
#include "host/png_file.h"

using kirnu_test::Folder;

namespace {

// Saving needs the file to exist already, since the second {Enter} answers the overwrite question;
// the tests that use this write their files before the run.
const std::string kSave = "{F8}{Enter}{Enter}";  // F8 with the file's own name, then Enter to the overwrite question

// Steps one character past a hit, so overlapping hits count too: "aa" occurs twice in "aaa". The
// printer sequences counted below hold a single ESC, at their start, so they cannot overlap and
// their counts are exact.
size_t count_of(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SelectionE2E, CopyCutAndPaste_FileBytes) {
  struct Case {
    const char* name;
    const char* keys;
    const char* saved;
  };
  // In the third case two {Right} select three bytes, because a line end is one step: from behind
  // "f" they take "\r\ng". Del leaves "abcdefhi", and {Home}{Ins} puts those bytes in front. In
  // the second case Del acts on a selection still open and made backwards, taking "def".
  const Case cases[] = {
      {"F4, Right three times, F4, Ins at the end", "{F4}{Right}{Right}{Right}{F4}{End}{Ins}", "abcdefabc\r\nghi\r\n"},
      {"F4, Left three times, Del", "{End}{F4}{Left}{Left}{Left}{Del}", "abc\r\nghi\r\n"},
      {"cut across a line end, paste at the start", "{End}{F4}{Right}{Right}{Del}{Home}{Ins}", "\r\ngabcdefhi\r\n"},
      {"Shift+Ins pastes the desktop clipboard, which a headless run has not", "{F4}{Right}{F4}{Shift-Ins}",
       "abcdef\r\nghi\r\n"},
  };
  for (const Case& c : cases) {
    // A new folder per case keeps the file saved by one case from being the input of the next.
    Folder f;
    f.write("sel.txt", "abcdef\r\nghi\r\n");
    const auto run = f.kirnu(std::string("{Enter}") + c.keys + kSave + "{Esc}", {"sel.txt", "VGA"});
    EXPECT_EQ(run.exit_code, 0) << c.name << run.err;
    EXPECT_EQ(f.read("sel.txt"), c.saved) << c.name;
  }
}

TEST(SelectionE2E, CutInOneFileF3PasteInOther_SavesBoth) {
  Folder f;
  f.write("one.txt", "hello world\r\n");
  f.write("two.txt", "second\r\n");
  // Six {Right} cover "hello " with its space, leaving "world". The two {Enter} after {F3} must
  // save one.txt before the next name is typed, because kSave runs once, when two.txt is open.
  const auto run = f.kirnu("{Enter}{F4}{Right}{Right}{Right}{Right}{Right}{Right}{Del}"
                           "{F3}{Enter}{Enter}two.txt{Enter}{Ins}" + kSave + "{Esc}",
                           {"one.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(f.read("one.txt"), "world\r\n");
  EXPECT_EQ(f.read("two.txt"), "hello second\r\n");
}

TEST(SearchE2E, Cases_FileBytesWithCursorMarked) {
  struct Case {
    const char* name;
    const char* text;
    const char* keys;   // F6 and the answers; then | is typed where the cursor is
    const char* saved;
  };
  // Letters show how often a command acted: replacing a by aa adds one letter, so "aaa" means two
  // replacements. Esc on an empty replacement text still replaces: "abab" loses its first a, and
  // the cursor goes behind the next match, giving "ba|b". In the "aab" case the x closes the menu
  // without entering the text.
  const Case cases[] = {
      {"aXa: F6 F6 F6", "aXa\r\n", "{F6}a{F6}{F6}{F6}", "aXa|\r\n"},
      {"a by aa until Esc", "a\r\n", "{F6}a{F6}{Ins}aa{Ins}{Ins}{Ins}{Esc}", "aaa|\r\n"},
      {"Del in the menu", "abab\r\n", "{F6}a{F6}{Del}{Del}", "b|b\r\n"},
      {"Del: a match right behind the deleted one", "aab\r\n", "{F6}a{F6}{Del}x", "a|b\r\n"},
      {"Esc in the replacement prompt", "abab\r\n", "{F6}a{F6}{Ins}{Esc}{Esc}", "ba|b\r\n"},
      {"backslash completion", "x \\etHi\\bt\r\n", "{F6}\\Hi{F6}{Esc}", "x \\etHi|\\bt\r\n"},
      {"case sensitivity", "La\r\n", "{F6}la{F6}", "|La\r\n"},
      {"search text kept for the next F6", "abab\r\n", "{F6}b{F6}{Esc}{F6}{F6}{Esc}", "abab|\r\n"},
      {"Esc on the empty search text ends the prompt", "ab\r\n", "{End}{F6}{Esc}", "ab|\r\n"},
      {"Esc empties the search text, a second Esc ends", "ab\r\n", "{End}{F6}b{Esc}{Esc}", "ab|\r\n"},
  };
  for (const Case& c : cases) {
    Folder f;
    f.write("s.txt", c.text);
    // The bar is typed after the search has ended and before saving, which turns the cursor
    // position into a byte of the file.
    const auto run = f.kirnu(std::string("{Enter}") + c.keys + "|" + kSave + "{Esc}", {"s.txt", "VGA"});
    EXPECT_EQ(run.exit_code, 0) << c.name << run.err;
    EXPECT_EQ(f.read("s.txt"), c.saved) << c.name;
  }
}

TEST(SearchE2E, ReplacementPastLimit_ToldWhyAndFileUnchanged) {
  Folder f;
  // 65470 letters and the line end make 65472 characters, exactly the limit, so replacing one a by
  // aa would reach 65473.
  const std::string text = std::string(65470, 'a') + "\r\n";
  f.write("s.txt", text);
  const auto run = f.kirnu("{Enter}{F6}a{F6}{Ins}aa{Ins}{shot refused.png}{Esc}{Esc}", {"s.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.out;
  // Compared inside EXPECT_TRUE, so a failure does not print two texts of 64 KB.
  EXPECT_TRUE(f.read("s.txt") == text);
  pc::Picture p;
  ASSERT_TRUE(host::read_png(f.file("refused.png"), &p));
  // The message stands in the 24-pixel row directly above the status line.
  EXPECT_TRUE(screenshot_test::row_shows(p, screenshot_test::kVgaStatusY - 24,
                                    "Not replaced: it would pass 65472 characters.", false));
}

TEST(PrintE2E, LaserJetWholeText_LineAndSpareLinesThenFeedAndEject) {
  Folder f;
  f.write("p.txt", "naan\r\n");
  const auto run = f.kirnu("{Enter}{F7}h" "l" "e{Esc}", {"p.txt", "VGA"}, {"--lpt1=" + f.file("lpt1.prn")});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string stream = f.read("lpt1.prn");
  EXPECT_EQ(count_of(stream, "\x1B*r1A"), 1u);        // the one text line as raster graphics
  EXPECT_EQ(count_of(stream, "\x1B&a+120V"), 9u);     // R = 9 empty lines on a 480-row screen
  // After the last empty line: L's CR LF and E's form feed, and no form feed at exit.
  const size_t last_blank = stream.rfind("\x1B&a+120V");
  // Without this stop, npos + 8 would wrap round to 7 and the next check would compare an
  // unrelated part of the stream.
  ASSERT_NE(last_blank, std::string::npos);
  // The sequence is 8 bytes long, so this is all that follows it; an extra form feed at exit would
  // make the comparison fail.
  EXPECT_EQ(stream.substr(last_blank + 8), "\r\n\x0C");
}

TEST(PrintE2E, SelectionOnOneLine_PrintsThatLineAndPendingPageFedAtExit) {
  Folder f;
  f.write("p.txt", "one\r\ntwo\r\nthree\r\n");
  // The selection covers one letter of "two", yet a whole line is the unit printed. The x ends
  // printing without L or E, leaving the page pending.
  const auto run = f.kirnu("{Enter}{Down}{F4}{Right}{F7}hx{Esc}", {"p.txt", "VGA"},
                           {"--lpt1=" + f.file("lpt1.prn")});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string stream = f.read("lpt1.prn");
  EXPECT_EQ(count_of(stream, "\x1B*r1A"), 1u);
  EXPECT_EQ(count_of(stream, "\x1B&a+120V"), 0u);
  // back() on an empty string is undefined, so the test must stop here if nothing was printed.
  ASSERT_FALSE(stream.empty());
  EXPECT_EQ(stream.back(), '\x0C');  // the LaserJet page was not ejected: one form feed at exit
}

TEST(PrintE2E, OtherKeyThanEOrH_PrintsNothing) {
  for (const char* key : {"x", "{Esc}", "{Enter}"}) {
    Folder f;
    f.write("p.txt", "naan\r\n");
    const auto run = f.kirnu(std::string("{Enter}{F7}") + key + "{Esc}", {"p.txt", "VGA"},
                             {"--lpt1=" + f.file("lpt1.prn")});
    EXPECT_EQ(run.exit_code, 0) << key << run.err;
    // read() gives an empty string for a missing file as well, so this holds whether or not the
    // printer file was created.
    EXPECT_EQ(f.read("lpt1.prn"), "") << key;
    EXPECT_EQ(f.read("p.txt"), "naan\r\n") << key;
  }
}
