// Loading the file table: list files with mixed separators, names by extension, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/file_table.h"
#include "viewer/memory_files.h"

namespace {

using Names = std::vector<std::string>;

// The split works on a pointer and a length, so the empty case passes a length of zero and must
// give no names, as must a list of separators only.
TEST(ListFile, Split_AnyMixOfSeparators) {
  struct Case {
    std::string bytes;
    Names names;
  };
  // In the second row 0x7F and 0xFF separate names just as blanks, tabs and line ends do, while
  // the backslash stays inside its name. The literal is broken up there because E and F are hex
  // digits and would otherwise be taken into the escape before them.
  const Case kCases[] = {
      {"A.TXT B.TXT", {"A.TXT", "B.TXT"}},
      {"\r\nA.TXT\t\tB.TXT\r\n  C\\D.TXT\x7f" "E\xff" "F", {"A.TXT", "B.TXT", "C\\D.TXT", "E", "F"}},
      {" \t\r\n", {}},
      {"", {}},
      {"ONE", {"ONE"}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(viewer::split_list_file(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                      static_cast<uint32_t>(c.bytes.size())),
              c.names);
  }
}

TEST(ListFile, Load_LongListIsReadWhole) {
  viewer_test::MemoryFiles files;
  std::string list;
  Names expected;
  for (int i = 0; i < 300; ++i) {  // well above 100 names and 1,200 bytes
    expected.push_back("FILE" + std::to_string(i) + ".TXT");
    // The separator cycles through CR LF, blank and tab. The last name, number 299, is followed by
    // a tab, which must not add an empty name at the end.
    list += expected.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? " " : "\t");
  }
  files.files["LIST.LST"] = list;
  Names names;
  EXPECT_EQ(viewer::load_file_table(files, "@LIST.LST", names), viewer::LoadResult::kLoaded);
  EXPECT_EQ(names, expected);
}

TEST(ListFile, Load_FailuresAndPlainName) {
  viewer_test::MemoryFiles files;
  files.files["EMPTY.LST"] = "";
  Names names;
  EXPECT_EQ(viewer::load_file_table(files, "@NONE.LST", names), viewer::LoadResult::kListUnopenable);
  EXPECT_EQ(viewer::load_file_table(files, "@EMPTY.LST", names), viewer::LoadResult::kListEmpty);
  // Neither failure may leave a file open.
  EXPECT_EQ(files.open_count, 0u);
  // KURAL.TXT is not among the files held, yet it loads: a name without @ becomes the only entry
  // and is not looked up here.
  EXPECT_EQ(viewer::load_file_table(files, "KURAL.TXT", names), viewer::LoadResult::kLoaded);
  EXPECT_EQ(names, Names{"KURAL.TXT"});
}

TEST(InputFormat, ByNameEnding) {
  EXPECT_EQ(viewer::format_of_name("A.MYL"), viewer::InputFormat::kMylai);
  EXPECT_EQ(viewer::format_of_name("DIR\\B.QEL"), viewer::InputFormat::kQel);
  EXPECT_EQ(viewer::format_of_name("C.TTY"), viewer::InputFormat::kTty);
  EXPECT_EQ(viewer::format_of_name("D.TXT"), viewer::InputFormat::kRomanized);
  // The ending counts only with its dot, and only when the name stops right after it, so MYL and
  // E.MYLX both fall back to Romanized.
  EXPECT_EQ(viewer::format_of_name("MYL"), viewer::InputFormat::kRomanized);
  EXPECT_EQ(viewer::format_of_name("E.MYLX"), viewer::InputFormat::kRomanized);
}

}  // namespace
