// Scripted runs of kirnu that check the bytes of the files it writes: new files, loading and saving, the size
// limit, the overwrite question, leaving with and without saving, and switching files with F3.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_e2e/kirnu_run.h"
#include "render/screenshot_rows.h"
#include "host/png_file.h"

using kirnu_test::Folder;
using screenshot_test::kVgaStatusY;
using screenshot_test::row_shows;

namespace {

const char kTooLarge[] = "Can not edit files larger than 65472 characters.";

std::string of_size(size_t size) {  // lines of text with CR LF, exactly `size` bytes, ending in CR LF
  std::string s;
  while (s.size() + 2 < size) s += (s.size() % 60 == 58) ? '\r' : 'a';
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '\r') s[i + 1] = '\n';
  }
  s.resize(size - 2, 'a');
  if (!s.empty() && s.back() == '\r') s.back() = 'a';
  return s + "\r\n";
}

}  // namespace

TEST(FilesE2E, TypeAndSaveNewFile_WritesTextWithLineEnds) {
  Folder f;
  const auto run = f.kirnu("{Enter}naan{Enter}vaa{Esc}{Enter}", {"new.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(f.exists("new.txt")) << run.err;
  EXPECT_EQ(f.read("new.txt"), "naan\r\nvaa\r\n");
}

TEST(FilesE2E, OpenAndSave_LineEndsCompleted) {
  struct Case {
    const char* file;
    std::string bytes;
    std::string saved;
  };
  const Case cases[] = {
      {"open.txt", "abc\r\ndef", "abc\r\ndef\r\n"},  // no final CR LF: one is added
      {"empty.txt", "", "\r\n"},                     // an empty file is saved as one line end
      {"lf.txt", "a\nb\n", "a\nb\n"},                // LF lines, kept as they are (more in file_forms_e2e_tests)
  };
  for (const Case& c : cases) {
    Folder f;
    f.write(c.file, c.bytes);
    const auto run = f.kirnu("{Enter}{F8}{Enter}{Enter}{Esc}", {c.file, "VGA"});
    EXPECT_EQ(run.exit_code, 0) << c.file << run.err;
    EXPECT_EQ(f.read(c.file), c.saved) << c.file;
  }
}

TEST(FilesE2E, FileOfLimitSize_OpensAndOneMoreByteEndsWithCode8) {
  Folder f;
  f.write("limit.txt", of_size(65472));
  f.write("over.txt", of_size(65473));
  const auto fits = f.kirnu("{Enter}{Esc}", {"limit.txt", "VGA"});
  EXPECT_EQ(fits.exit_code, 0) << fits.err;
  EXPECT_EQ(fits.out.find(kTooLarge), std::string::npos);
  const auto over = f.kirnu("{Enter}{Esc}", {"over.txt", "VGA"});
  EXPECT_EQ(over.exit_code, 8) << over.err;
  EXPECT_NE(over.out.find("Value returned:\r\n8\r\nCan not edit files larger than 65472 characters.\r\n"),
            std::string::npos)
      << over.out;
  EXPECT_TRUE(f.read("over.txt") == of_size(65473));
}

TEST(FilesE2E, OverwriteQuestion_EnterWritesEscKeepsOtherKeyAsksAgain) {
  struct Case {
    const char* answer;    // keys after the overwrite question
    const char* expected;  // old.txt afterwards
  };
  const Case cases[] = {
      {"{Enter}{Esc}", "first\r\n"},            // Enter overwrites
      {"{Esc}{Esc}", "old\r\nx"},               // Esc: nothing written
      {"n{Esc}{Esc}", "old\r\nx"},              // another key: back to the name; Esc there gives up
      {"n{Enter}{Enter}{Esc}", "first\r\n"},    // back to the name; Enter asks again; Enter writes
  };
  for (const Case& c : cases) {
    Folder f;
    f.write("old.txt", "old\r\nx");
    f.write("other.txt", "first\r\n");
    // Open other.txt and save it under old.txt's name (nine backspaces take OTHER.TXT away).
    std::string keys = "{Enter}{F8}";
    for (int k = 0; k < 9; ++k) keys += "{Backspace}";
    const auto run = f.kirnu(keys + "old.txt{Enter}" + c.answer, {"other.txt", "VGA"});
    EXPECT_EQ(run.exit_code, 0) << c.answer << run.err;
    EXPECT_EQ(f.read("old.txt"), c.expected) << c.answer;
  }
}

TEST(FilesE2E, EscAfterChange_AsksToSaveAndEscLeavesUnsaved) {
  Folder f;
  f.write("keep.txt", "text\r\n");
  const auto unsaved = f.kirnu("{Enter}more{Esc}{Esc}", {"keep.txt", "VGA"});
  EXPECT_EQ(unsaved.exit_code, 0) << unsaved.err;
  EXPECT_EQ(f.read("keep.txt"), "text\r\n");
  const auto saved = f.kirnu("{Enter}more{Esc}{Enter}{Enter}", {"keep.txt", "VGA"});
  EXPECT_EQ(saved.exit_code, 0) << saved.err;
  EXPECT_EQ(f.read("keep.txt"), "moretext\r\n");
}

TEST(FilesE2E, F3ToNewName_KeepsTextUnderThatName) {
  Folder f;
  f.write("first.txt", "hello\r\n");
  const auto run = f.kirnu("{Enter}{F3}{Esc}second.txt{Enter}{F8}{Enter}{Esc}", {"first.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(f.read("second.txt"), "hello\r\n");
  EXPECT_EQ(f.read("first.txt"), "hello\r\n");
}

TEST(FilesE2E, F3Twice_ReturnsToFirstFile) {
  Folder f;
  f.write("one.txt", "one\r\n");
  f.write("two.txt", "two\r\n");
  // F3: save one (overwrite), then name two; F3 again: save two, then back to one; type x there and save.
  const auto run = f.kirnu("{Enter}{F3}{Enter}{Enter}two.txt{Enter}{F3}{Enter}{Enter}{Enter}x{F8}{Enter}{Enter}{Esc}",
                           {"one.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(f.read("one.txt"), "xone\r\n");
  EXPECT_EQ(f.read("two.txt"), "two\r\n");
}

TEST(FilesE2E, AdditionPastLimit_ForcedSaveToldAndLeavesItOut_FileOpensAgain) {
  struct Case {
    const char* keys;   // typed at the start of the opened file
    size_t size;        // the file's size: the keys take it just past the limit
    const char* told;   // what the exit message says was left out
  };
  const Case cases[] = {
      {"Z", 65472, "Saved without the text typed last, which took it past the limit: Z\r\n"},
      {"{Enter}", 65471, "Saved without the line break typed last, which took the text past the limit.\r\n"},
      {"\\", 65467, "Saved without the text typed last, which took it past the limit: \\et\\bt\r\n"},
  };
  for (const Case& c : cases) {
    Folder f;
    f.write("full.txt", of_size(c.size));
    // Esc does not escape the forced save: the dialog comes back (with the name cleared) until a save is made.
    const auto run = f.kirnu(std::string("{Enter}") + c.keys + "{shot forced.png}{Esc}full.txt{Enter}{Enter}",
                             {"full.txt", "VGA"});
    EXPECT_EQ(run.exit_code, 8) << c.keys << run.err;
    EXPECT_NE(run.out.find(std::string(kTooLarge) + "\r\n" + c.told), std::string::npos) << c.keys << run.out;
    // The file holds the text as it was before the key, so kirnu opens it again.
    EXPECT_TRUE(f.read("full.txt") == of_size(c.size)) << c.keys;
    const auto reopened = f.kirnu("{Enter}{Esc}", {"full.txt", "VGA"});
    EXPECT_EQ(reopened.exit_code, 0) << c.keys << reopened.out;
    // The panel says why the save is asked for, in English and in Tamil.
    pc::Picture p;
    ASSERT_TRUE(host::read_png(f.file("forced.png"), &p));
    EXPECT_TRUE(row_shows(p, kVgaStatusY - 48, "The text passed 65472 characters.", false)) << c.keys;
    EXPECT_TRUE(row_shows(p, kVgaStatusY - 24, "Save it now, without the last key:", false)) << c.keys;
    EXPECT_TRUE(row_shows(p, kVgaStatusY - 96, "Edu 65472 ezhuththukkaLaith thaandiyadhu.", true)) << c.keys;
  }
}

TEST(FilesE2E, OpenCountsTheLineEndItAdds_WhatIsSavedOpensAgain) {
  const std::string limit = of_size(65472);
  struct Case {
    const char* name;
    std::string bytes;
    int exit_code;      // of the first run, which opens, saves and leaves
    size_t saved_size;  // 0: refused, the file untouched
  };
  const Case cases[] = {
      {"limit size, ending in CR LF", limit, 0, 65472},
      {"two short of the limit, no final line end", limit.substr(0, 65470), 0, 65472},
      {"one short, ending in a lone CR", limit.substr(0, 65471), 0, 65472},
      {"limit size, no final line end", of_size(65474).substr(0, 65472), 8, 0},
  };
  for (const Case& c : cases) {
    Folder f;
    f.write("f.txt", c.bytes);
    const auto run = f.kirnu("{Enter}{F8}{Enter}{Enter}{Esc}", {"f.txt", "VGA"});
    EXPECT_EQ(run.exit_code, c.exit_code) << c.name << run.out;
    if (c.saved_size == 0) {
      EXPECT_NE(run.out.find(std::string(kTooLarge) +
                             "\r\nThe line end that the file's last line lacks takes it past the limit.\r\n"),
                std::string::npos)
          << c.name << run.out;
      EXPECT_TRUE(f.read("f.txt") == c.bytes) << c.name;
      continue;
    }
    EXPECT_EQ(f.read("f.txt").size(), c.saved_size) << c.name;
    const auto again = f.kirnu("{Enter}{Esc}", {"f.txt", "VGA"});
    EXPECT_EQ(again.exit_code, 0) << c.name << again.out;
  }
}

TEST(FilesE2E, F3ToFileAboveLimit_RefusedInPanel_TextAndNameKept) {
  Folder f;
  f.write("one.txt", "hello\r\n");
  f.write("big.txt", of_size(65473));
  // x, F3 saving one.txt, big.txt refused (a key dismisses the message); then y at the cursor, F8 to one.txt.
  const auto run = f.kirnu("{Enter}x{F3}{Enter}{Enter}big.txt{Enter}{shot refused.png}{Enter}y{F8}{Enter}{Enter}{Esc}",
                           {"one.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(f.read("one.txt"), "xyhello\r\n");
  EXPECT_TRUE(f.read("big.txt") == of_size(65473));
  pc::Picture p;
  ASSERT_TRUE(host::read_png(f.file("refused.png"), &p));
  EXPECT_TRUE(row_shows(p, kVgaStatusY - 48, "Can not edit files larger than 65472 characters.", false));
  EXPECT_TRUE(row_shows(p, kVgaStatusY - 24, "The text being edited is unchanged.", false));
}

TEST(FilesE2E, SaveIntoMissingFolder_ToldAndTextKept) {
  Folder f;
  // The save fails (no such folder): the panel tells it, the text stays modified, so Esc asks again; that time
  // it is saved under a good name.
  const auto run = f.kirnu("abc{F8}nofolder/x.txt{Enter}{Enter}{Esc}"
                           "{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}"
                           "{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}good.txt{Enter}",
                           {});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(f.exists("nofolder"));
  EXPECT_EQ(f.read("good.txt"), "abc\r\n");
}

TEST(FilesE2E, LongFirstArgument_CleanedWhenItFitsElseRefused) {
  Folder f;
  const std::string folders = "a_very_long_folder_name_that_goes_on/another_long_folder_name_here";
  std::filesystem::create_directories(f.file(folders));
  const std::string name = folders + "/file_name_that_is_long.txt";
  ASSERT_GT(name.size(), 79u);
  f.write(name, "long\r\n");
  const auto fits = f.kirnu("{Enter}x{F8}{Enter}{Enter}{Esc}", {name, "VGA"});
  EXPECT_EQ(fits.exit_code, 0) << fits.err;
  EXPECT_EQ(f.read(name), "xlong\r\n");

  std::string too_long;
  for (int k = 0; k < 12; ++k) too_long += "abcdefghij/";
  too_long += "x.txt";
  const auto refused = f.kirnu("{Esc}", {too_long, "VGA"});
  EXPECT_EQ(refused.exit_code, 8);
  EXPECT_NE(refused.out.find("longer than 79 characters"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find(too_long), std::string::npos);
}
