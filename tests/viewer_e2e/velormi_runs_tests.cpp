// velormi run as a user runs it, over a collection of several files named in a list file: the match counts of
// every mode, the exit codes and their texts, and the bytes of the selections files.
#include <gtest/gtest.h>

#include "host/png_file.h"
#include "render/screenshot_rows.h"
#include "viewer_e2e/velormi_run.h"

namespace {

using host_test::write_file;
using viewer_e2e::counts_line;
using viewer_e2e::read_file;
using viewer_e2e::velormi;

// The paragraphs of the collection, by file.
const std::string a0 = "naan varugiREn\r\n";
const std::string a1 = "1.1 avan pOgiRaan\r\n";
const std::string a2 = "3.2.1 n^aan thamizh\r\n";
const std::string a3 = "\\etThe quick brown fox\\bt kal\r\n";
const std::string b0 = "avan kalai\r\n";
const std::string b1 = "ithu nNaan\r\n";
const std::string c0 = "kaalai vaNakkam\r\n";
const std::string c1 = "naan.\r\n";

class Collection : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file("A.TXT", a0 + "\r\n" + a1 + "\r\n" + a2 + "\r\n" + a3);
    write_file("B.TXT", b0 + "\r\n" + b1);
    write_file("C.TXT", c0 + "\r\n" + c1);
    // Mixed separators, and an entry that does not open in the middle.
    write_file("LIST.LST", "A.TXT\r\nB.TXT\tMISSING.TXT  C.TXT\r\n");
  }
  host_test::TestFolder folder;
};

// Keys that choose a mode from the start mode (2), type a string and search; an Esc typed ahead stops the pass
// at once, and the save then writes every match of the collection to OUT.SEL.
std::string search_and_save(const std::string& mode_keys, const std::string& typed) {
  return mode_keys + typed + "{Enter}{ahead}{Esc}OUT.SEL{Enter}{Esc}";
}

TEST_F(Collection, Modes_CountAndStoreTheMatchingParagraphs) {
  struct Case {
    const char* name;
    std::string mode_keys, typed, search;  // search: the search string as the exit line shows it
    std::string stored;
  };
  const std::string to_mode1 = "{Down}{Left}{Up}", to_mode3 = "{Down}x{Up}", to_mode0 = "{Down}{Left}{Left}{Up}";
  auto each = [](std::vector<std::string> ps) {
    std::string s;
    for (auto& p : ps) s += p + "\r\n";
    return s;
  };
  const Case kCases[] = {
      {"anywhere, spelling variants fold", "", "naan", "naan", each({a0, a2, b1, c1})},
      {"beginning, after a verse number", to_mode1, "naan", "naan", each({a0, a2, c1})},
      {"at end, trailing punctuation ignored", to_mode3, "naan", "naan", each({b1, c1})},
      {"at end, last word", to_mode3, "thamizh", "thamizh", each({a2})},
      {"ends in a consonant: goes on with a vowel", "", "kal", "kal", each({a3, b0})},
      {"a trailing blank keeps the dead consonant", "", "kal ", "kal ", each({a3})},
      {"Roman words between \\et and \\bt", "", "\\quick", "\\etquick\\bt", each({a3})},
      {"verse number in mode 0", to_mode0, "3.2.1", "3.2.1", each({a2})},  // the location string is named
      {"empty string, anywhere", "", "", "", each({a0, a1, a2, a3, b0, b1, c0, c1})},
      {"blank string, beginning", to_mode1, "   ", "   ", each({a0, a1, a2, a3, b0, b1, c0, c1})},
      {"empty string, at end", to_mode3, "", "", each({a0, a1, a2, a3, b0, b1, c0, c1})},
  };
  for (const Case& c : kCases) {
    std::filesystem::remove("out.sel");
    // Mode 0 keeps the search string of the run: type one first, in mode 2.
    std::string keys = c.mode_keys == to_mode0 ? "naan" + search_and_save(to_mode0, c.typed)
                                               : search_and_save(c.mode_keys, c.typed);
    host_test::Outcome run = velormi(keys, {"@LIST.LST", "VGA"});
    EXPECT_EQ(run.code, 0) << c.name << run.out << run.err;
    const std::string stored = read_file("out.sel");
    EXPECT_EQ(stored, c.stored) << c.name;
    const size_t matches = static_cast<size_t>(std::count(c.stored.begin(), c.stored.end(), '\n')) / 2;
    EXPECT_NE(run.out.find(counts_line(8, c.search, matches)), std::string::npos) << c.name << "\n" << run.out;
  }
}

TEST_F(Collection, StoppedAtTheThirdMatch_StoresEveryMatch) {
  host_test::Outcome run = velormi("naan{Enter}{Enter}{Enter}{Esc}OUT.SEL{Enter}{Esc}", {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(read_file("out.sel"), a0 + "\r\n" + a2 + "\r\n" + b1 + "\r\n" + c1 + "\r\n");
  EXPECT_NE(run.out.find(counts_line(8, "naan", 4)), std::string::npos) << run.out;
}

// An Esc typed with the Enter that starts the writing is seen after the first paragraph searched on: the pass
// stopped at the first match, a3; the save writes it, searches on into B.TXT, writes b0 and stops there.
TEST_F(Collection, EscTypedAheadOfTheWriting_StopsItAfterOneParagraph) {
  host_test::Outcome run = velormi("kal{Enter}{Esc}OUT.SEL{Enter}{ahead}{Esc}{Esc}", {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read_file("out.sel"), a3 + "\r\n" + b0 + "\r\n");
  EXPECT_NE(run.out.find(counts_line(5, "kal", 2)), std::string::npos) << run.out;
}

TEST_F(Collection, NothingFound_SearchesAgainAndWritesAnEmptyFile) {
  host_test::Outcome run = velormi("zzz{Enter}OUT.SEL{Enter}{Esc}", {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(std::filesystem::exists("out.sel"));
  EXPECT_EQ(read_file("out.sel"), "");
  EXPECT_NE(run.out.find(counts_line(8, "zzz", 0)), std::string::npos) << run.out;
}

TEST_F(Collection, EscOrEmptyName_WritesNothing) {
  for (const std::string keys : {"naan{Enter}{Esc}{Esc}{Esc}", "naan{Enter}{Esc}{Enter}{Esc}",
                                 "naan{Enter}{Esc}OUT.SEL{Esc}{Esc}"}) {
    host_test::Outcome run = velormi(keys, {"@LIST.LST", "VGA"});
    EXPECT_EQ(run.code, 0) << keys;
    EXPECT_FALSE(std::filesystem::exists("out.sel")) << keys;
    EXPECT_NE(run.out.find(counts_line(1, "naan", 1)), std::string::npos) << keys << run.out;
  }
}

TEST_F(Collection, ExistingName_OtherKeyReturnsToTheNamePrompt) {
  write_file("OUT.SEL", "old");
  // x at the question: back to the name, which is edited to OUT.NEW; Enter then saves there.
  host_test::Outcome run =
      velormi("naan{Enter}{Esc}OUT.SEL{Enter}x{Backspace}{Backspace}{Backspace}NEW{Enter}{Esc}", {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(read_file("OUT.SEL"), "old");
  EXPECT_EQ(read_file("out.new"), a0 + "\r\n" + a2 + "\r\n" + b1 + "\r\n" + c1 + "\r\n");
  // Enter at the question overwrites.
  run = velormi("naan{Enter}{Esc}OUT.SEL{Enter}{Enter}{Esc}", {"@LIST.LST", "VGA"});
  EXPECT_EQ(read_file("OUT.SEL"), read_file("out.new"));
}

TEST_F(Collection, LongName_KeysBeyondItsCapacityAreRefused) {
  std::filesystem::create_directories("AAAAAAAA/BBBBBBBB/CCCCCCCC");
  // 39 characters typed; the name holds 31, so it ends after DDDD and the rest is refused.
  host_test::Outcome run =
      velormi("naan{Enter}{Esc}AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD.SEL{Enter}{Esc}", {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(read_file("AAAAAAAA/BBBBBBBB/CCCCCCCC/dddd"), a0 + "\r\n" + a2 + "\r\n" + b1 + "\r\n" + c1 + "\r\n");
  EXPECT_FALSE(std::filesystem::exists("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD.SEL"));
}

TEST_F(Collection, NameThatCannotBeCreated_ToldWithTheReasonAndAskedAgain) {
  // A mistyped folder: the dialog says why and asks again with the name to edit; the search is not lost.
  std::string backspaces;
  for (size_t k = 0; k < std::string("NOFOLDER\\X.SEL").size(); ++k) backspaces += "{Backspace}";
  host_test::Outcome run = velormi("naan{Enter}{ahead}{Esc}nofolder/x.sel{Enter}{shot told.png}{Enter}" + backspaces +
                                       "OUT.SEL{Enter}{Esc}",
                                   {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_FALSE(std::filesystem::exists("nofolder"));
  EXPECT_EQ(read_file("out.sel"), a0 + "\r\n" + a2 + "\r\n" + b1 + "\r\n" + c1 + "\r\n");
  pc::Picture p;
  ASSERT_TRUE(host::read_png("told.png", &p));
  const int s = screenshot_test::kVgaStatusY;
  EXPECT_TRUE(screenshot_test::row_shows(p, s - 75, "Could not create the file: no such folder.", false));
  EXPECT_TRUE(screenshot_test::row_shows(p, s - 124, "Ettai uruvaakka mudiyavillai; vERu peyar tharavum.", true));
}

TEST_F(Collection, SaveSkipsAMiddleFileThatDoesNotOpen_AndNamesIt) {
  // MISSING.TXT, in the middle of the list, is skipped: the rest is stored, and the screen names the file.
  host_test::Outcome run = velormi("naan{Enter}{ahead}{Esc}OUT.SEL{Enter}{shot skipped.png}{Enter}{Esc}",
                                   {"@LIST.LST", "VGA"});
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(read_file("out.sel"), a0 + "\r\n" + a2 + "\r\n" + b1 + "\r\n" + c1 + "\r\n");
  pc::Picture p;
  ASSERT_TRUE(host::read_png("skipped.png", &p));
  const int s = screenshot_test::kVgaStatusY;
  EXPECT_TRUE(screenshot_test::row_shows(p, s, "MISSING.TXT", false));
  EXPECT_TRUE(screenshot_test::row_shows(p, s - 75, "Not searched, could not be opened:", false));
}

TEST_F(Collection, LastEntryUnopenable_EndsWithCode2AfterThePass) {
  write_file("LAST.LST", "A.TXT B.TXT MISSING.TXT");
  host_test::Outcome run = velormi("naan{Enter}{Enter}{Enter}{Enter}", {"@LAST.LST", "VGA"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out.rfind("Value returned:\r\n2MISSING.TXT", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(counts_line(6, "naan", 3)), std::string::npos) << run.out;
}

TEST_F(Collection, FontEncodedFiles_StoredAsRomanized) {
  write_file("W.MYL", "evqfqmf\r\n\r\nkI\r\n");                            // வெள்ளம், கீ
  write_file("W.QEL", "\xBC\xAE\xB0\xD9\xB0\xAA\xD9 12\r\n");             // வெள்ளம், then 12
  write_file("R.TXT", "veLLam\r\n");
  write_file("F.LST", "W.MYL W.QEL R.TXT");
  host_test::Outcome run = velormi(search_and_save("", "veLLam"), {"@F.LST", "VGA"});
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(read_file("out.sel"), "veLLam\r\n\r\nveLLam 12\r\n\r\nveLLam\r\n\r\n");
}

TEST_F(Collection, CutParagraph_StoredWithoutItsFinalLineEnd) {
  std::string lines;
  while (lines.size() < 13000) lines += "naan abcdefgh\r\n";  // 15-byte lines, no blank line
  write_file("LONG.TXT", lines);
  host_test::Outcome run = velormi(search_and_save("", "naan"), {"LONG.TXT", "VGA"});
  EXPECT_EQ(run.code, 0);
  const size_t cut = 12800 / 15 * 15 - 2;  // the last CR within the first 12,800 bytes
  EXPECT_EQ(read_file("out.sel"), lines.substr(0, cut) + "\r\n" + lines.substr(cut) + "\r\n");
}

TEST(ExitCodes, Texts) {
  host_test::TestFolder folder;
  write_file("K.TXT", "naan\r\n");
  write_file("EMPTY.LST", "");
  struct Case {
    std::vector<std::string> args;
    std::string keys;
    int code;
    std::string starts;
  };
  const Case kCases[] = {
      {{}, "", 1, "Value returned:\r\n1VELORMI 1.0 Romanized Tamil text viewer\r\n"},
      {{"K.TXT"}, "", 1, "Value returned:\r\n1VELORMI 1.0 Romanized Tamil text viewer\r\n"},
      {{"NONE.TXT", "VGA"}, "", 2, "Value returned:\r\n2NONE.TXT"},
      {{"@none.lst", "VGA"}, "", 2, "Value returned:\r\n2NONE.LST"},
      {{"@EMPTY.LST", "VGA"}, "{Enter}", 2, "Value returned:\r\n2@EMPTY.LST"},
      {{"K.TXT", "xyz"}, "", 8, "Value returned:\r\n8GRAPHIC CARD NOT SUPPORTED"},
      {{"K.TXT", "HGA"}, "", 8, "Value returned:\r\n8Not HGC"},
      {{"K.TXT", "vga"}, "{Esc}", 0, "\r\nVELORMI 1.0"},  // Esc at the first prompt: no counts line
  };
  for (const Case& c : kCases) {
    host_test::Outcome run = velormi(c.keys, c.args);
    EXPECT_EQ(run.code, c.code) << c.starts;
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << run.out.substr(0, 200);
    EXPECT_EQ(run.out.find("paragraphs searched"), std::string::npos);
  }
  // A selections file that cannot be created is no longer fatal: told, asked again, given up with Esc.
  host_test::Outcome told = velormi("naan{Enter}{Esc}NODIR/X.SEL{Enter}{Enter}{Esc}{Esc}", {"K.TXT", "VGA"});
  EXPECT_EQ(told.code, 0);
  EXPECT_EQ(told.out.rfind(counts_line(1, "naan", 1), 0), 0u) << told.out;
  // The usage text on the printer for P alone.
  host_test::Outcome run = velormi("", {"p"}, {"--lpt1=PRN.OUT"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "Value returned:\r\n1");
  const std::string printed = read_file("PRN.OUT");
  EXPECT_EQ(printed.rfind("VELORMI 1.0 Romanized Tamil text viewer\r\n", 0), 0u);
  EXPECT_NE(printed.find("Type: VELORMI P   to print these instructions on your PRN port printer\r\n"),
            std::string::npos);
}

}  // namespace
