#include "host/dos_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_folder.h"

namespace {

using host_test::TestFolder;
using host_test::write_file;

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

TEST(DosNames, Resolve_FindsHostNamesFromDosNames) {
  TestFolder folder;
  std::filesystem::create_directories("Texts/sub folder");
  write_file("thirukkural.txt", "");
  write_file("Notes.txt", "");
  write_file("Texts/sub folder/kural-one.txt", "");
  write_file("Texts/kuRal.TXT", "");
  write_file("Texts/kural.txt", "");
  write_file("chapter10.txt", "");
  write_file("chapter11.txt", "");
  const struct {
    const char* dos;
    const char* host;
  } cases[] = {
      {"NOTES.TXT",                      "Notes.txt"},
      {"notes.txt",                      "Notes.txt"},             // DOS names are not case-sensitive
      {"THIRUKKU.TXT",                   "thirukkural.txt"},       // the one entry that cleans to it
      {"thirukkural.txt",                "thirukkural.txt"},
      {"C:NOTES.TXT",                    "Notes.txt"},             // the drive letter is ignored
      {"TEXTS\\SUBFOLDE\\KURALONE.TXT",  "Texts/sub folder/kural-one.txt"},
      {"texts/SUBFOLDE/KURALONE.TXT",    "Texts/sub folder/kural-one.txt"},
      {"TEXTS\\\\KURAL.TXT",             "Texts/kuRal.TXT"},       // doubled separators are one; of two
                                                                   // upper-case matches, the first by name
      {"TEXTS\\kural.txt",               "Texts/kural.txt"},       // the exact spelling wins
      {"TEXTS\\kuRal.TXT",               "Texts/kuRal.TXT"},
      {"CHAPTER1.TXT",                   "CHAPTER1.TXT"},          // two entries clean to it: a new name
      {"NEW.TXT",                        "NEW.TXT"},
      {"MISSING\\NEW.TXT",               "MISSING/NEW.TXT"},
      {".\\NOTES.TXT",                   "./Notes.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::resolve_dos_name(c.dos), c.host) << c.dos;
}

TEST(DosNames, Resolve_NameFromTheRoot_StartsAtTheHostRoot) {
  TestFolder folder;
  write_file("Long Name File.txt", "");
  std::string dos = host::upper_ascii(folder.path()) + "\\LONGNAME.TXT";
  EXPECT_EQ(host::resolve_dos_name(dos), folder.path() + "/Long Name File.txt");
  EXPECT_EQ(host::resolve_dos_name("D:" + dos), folder.path() + "/Long Name File.txt");
}

}  // namespace
