/*
 * Pins down how a DOS file name becomes a host path: the cleaning of one path part, the lookup
 * through folders on disk, and the lookup with a name linked from the command line. The lookup
 * tests make a TestFolder first and then write files by relative name, because the result depends
 * on which entries exist. An ambiguous name still yields a path, so the tables check both.
 */
#include "host/dos_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_folder.h"

namespace {

using host_test::TestFolder;
using host_test::write_file;

// Unfit characters are dropped before the cut to eight characters and, after a dot, to three: my
// file-1 loses its space and hyphen and gives MYFILE1, while verylongname.text gives VERYLONG.TEX.
// The at sign stays, and an empty part stays empty.
TEST(DosNames, CleanPart_KeepsWhatADosNameHolds) {
  const struct {
    const char* part;
    const char* cleaned;
  } cases[] = {
      {"thirukkural.txt",   "THIRUKKU.TXT"},
      {"verylongname.text", "VERYLONG.TEX"},
      {"my file-1.txt",     "MYFILE1.TXT"},
      {"a.bcde.fghij",      "A.BCD.FGH"},
      {"Mail@home",         "MAIL@HOM"},
      {".profile",          ".PRO"},
      {"under_score$.t~",   "UNDERSCO.T"},
      {"tamil\xe0\xae\x85.txt", "TAMIL.TXT"},
      {"",                  ""},
  };
  for (const auto& c : cases) EXPECT_EQ(host::clean_dos_part(c.part), c.cleaned) << c.part;
}

std::string resolve(std::string_view dos) { return host::resolve_dos_name(host::kNoLinkedNames, dos).path; }

TEST(DosNames, Resolve_FindsHostNamesFromDosNames) {
  TestFolder folder;
  std::filesystem::create_directories("Texts/sub folder");
  write_file("thirukkural.txt", "");
  write_file("Notes.txt", "");
  write_file("Texts/sub folder/kural-one.txt", "");
  // Differs from the next file in case alone, so the test needs a file system that tells case
  // apart. An exact spelling picks one of the two; KURAL.TXT fits both and is ambiguous.
  write_file("Texts/kuRal.TXT", "");
  write_file("Texts/kural.txt", "");
  write_file("chapter10.txt", "");
  write_file("chapter11.txt", "");
  // Parts are matched one by one: SUBFOLDE is sub folder without its space, cut to eight. An
  // ambiguous last part keeps the spelling asked for, as in Texts/KURAL.TXT.
  const struct {
    const char* dos;
    const char* host;
    bool ambiguous;
  } cases[] = {
      {"NOTES.TXT",                      "Notes.txt",                      false},
      {"notes.txt",                      "Notes.txt",                      false},  // not case-sensitive
      {"THIRUKKU.TXT",                   "thirukkural.txt",                false},  // the one entry cleaning to it
      {"thirukkural.txt",                "thirukkural.txt",                false},
      {"C:NOTES.TXT",                    "Notes.txt",                      false},  // the drive letter is ignored
      {"TEXTS\\SUBFOLDE\\KURALONE.TXT",  "Texts/sub folder/kural-one.txt", false},
      {"texts/SUBFOLDE/KURALONE.TXT",    "Texts/sub folder/kural-one.txt", false},
      {"TEXTS\\kural.txt",               "Texts/kural.txt",                false},  // the exact spelling wins
      {"TEXTS\\kuRal.TXT",               "Texts/kuRal.TXT",                false},
      {"TEXTS\\\\KURAL.TXT",             "Texts/KURAL.TXT",                true},   // doubled separators are one;
                                                                                      // two equal in upper case
      {"CHAPTER1.TXT",                   "CHAPTER1.TXT",                   true},   // two entries clean to it
      {"NEW.TXT",                        "new.txt",                        false},  // new: in lower case
      {"MISSING\\NEW.TXT",               "missing/new.txt",                false},
      {".\\NOTES.TXT",                   "./Notes.txt",                    false},
  };
  for (const auto& c : cases) {
    const host::ResolvedName r = host::resolve_dos_name(host::kNoLinkedNames, c.dos);
    EXPECT_EQ(r.path, c.host) << c.dos;
    EXPECT_EQ(r.ambiguous(), c.ambiguous) << c.dos;
  }
  // The comparison minds the order, so the candidates must not come merely as the directory
  // happens to list them.
  EXPECT_EQ(host::resolve_dos_name(host::kNoLinkedNames, "CHAPTER1.TXT").candidates,
            (std::vector<std::string>{"chapter10.txt", "chapter11.txt"}));
}

// The file named on the command line is the file used, whatever name the program makes of it.
TEST(DosNames, LinkedName_IsThePathTheUserGave) {
  TestFolder folder;
  std::filesystem::create_directories("sub dir");
  // This file and the next both clean to THIRUKKU.TXT; the link tells which one is meant.
  write_file("thirukkural1.txt", "");
  write_file("thirukkural2.txt", "");
  // Bears the very name that my-tamil-notes.txt cleans to, so the link has to win over an exact
  // match on disk.
  write_file("MYTAMILN.TXT", "");
  write_file("Old Notes.TXT", "");
  const struct {
    const char* word;     // on the command line
    const char* dos;      // the name the program asks for
    const char* host;
    bool ambiguous;
  } cases[] = {
      {"thirukkural1.txt",        "THIRUKKU.TXT",        "thirukkural1.txt",        false},
      {"thirukkural2.txt",        "thirukkural2.txt",    "thirukkural2.txt",        false},  // upper-cased only
      {"my notes.txt",            "MYNOTES.TXT",         "my notes.txt",            false},
      {"my notes.txt",            "MY NOTES.TXT",        "my notes.txt",            false},
      {"tamil\xe0\xae\x85.txt",    "TAMIL.TXT",           "tamil\xe0\xae\x85.txt",    false},
      {"my-tamil-notes.txt",      "MYTAMILN.TXT",        "my-tamil-notes.txt",      false},  // not the other file
      {"new.txt",                 "NEW.TXT",             "new.txt",                 false},
      {"NEW.TXT",                 "NEW.TXT",             "NEW.TXT",                 false},  // spelt as given
      {"sub dir/Long File.txt",   "SUBDIR\\LONGFILE.TXT", "sub dir/Long File.txt",   false},
      {"@sub dir/list.txt",       "SUB DIR/LIST.TXT",    "sub dir/list.txt",        false},  // a list file
      {"old notes.txt",           "OLDNOTES.TXT",        "Old Notes.TXT",           false},  // case ignored
      {"THIRUKKU.TXT",            "THIRUKKU.TXT",        "THIRUKKU.TXT",            true},   // a DOS name: ambiguous
      {"thirukkural1.txt",        "OTHER.TXT",           "other.txt",               false},  // not linked
  };
  for (const auto& c : cases) {
    // Fresh for each row, so that no link from an earlier row can answer for a later one.
    host::HostNames names;
    host::link_command_line_name(&names, c.word);
    const host::ResolvedName r = host::resolve_dos_name(names, c.dos);
    EXPECT_EQ(r.path, c.host) << c.word << " as " << c.dos;
    EXPECT_EQ(r.ambiguous(), c.ambiguous) << c.word << " as " << c.dos;
  }
}

TEST(DosNames, Resolve_NameFromTheRoot_StartsAtTheHostRoot) {
  TestFolder folder;
  write_file("Long Name File.txt", "");
  // The folder's path is upper-cased but not cut, so its parts must match with case ignored, while
  // LONGNAME.TXT needs the cleaned form of the long name.
  std::string dos = host::upper_ascii(folder.path()) + "\\LONGNAME.TXT";
  EXPECT_EQ(resolve(dos), folder.path() + "/Long Name File.txt");
  EXPECT_EQ(resolve("D:" + dos), folder.path() + "/Long Name File.txt");
}

}  // namespace
