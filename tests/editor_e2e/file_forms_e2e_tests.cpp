// Scripted runs of kirnu on files in forms other than its own Romanized CR LF: each is saved back in its own
// form, byte for byte when nothing was changed, with what was typed in that form.
#include <gtest/gtest.h>

#include <string>

#include "editor_e2e/kirnu_run.h"

using kirnu_test::Folder;

namespace {

// Opens the file, types the keys after Enter, saves over it with F8 and leaves.
std::string saved_after(const std::string& bytes, const std::string& keys) {
  Folder f;
  f.write("t.txt", bytes);
  const auto run = f.kirnu("{Enter}" + keys + "{F8}{Enter}{Enter}{Esc}", {"t.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return f.read("t.txt");
}

}  // namespace

TEST(FileFormsE2E, UnchangedSave_SameBytes) {
  const std::string kFiles[] = {
      "naan\navan\n",          // LF line ends
      "naan\n\navan",          // the last line without a line end
      "naan\n",                // one line
      "naan\r\navan\r\n",      // the editor's own form
  };
  for (const std::string& bytes : kFiles) EXPECT_EQ(saved_after(bytes, ""), bytes) << bytes;
}

TEST(FileFormsE2E, LfFile_WhatIsTypedKeepsLf) {
  struct Case {
    std::string bytes, keys, saved;
  };
  const Case kCases[] = {
      {"naan\navan\n", "vaa{Enter}", "vaa\nnaan\navan\n"},                  // a new line at the start
      {"naan\navan\n", "{Down}{End}{Enter}kal", "naan\navan\nkal\n"},       // a new last line
      {"naan\navan", "{Down}{End}{Enter}kal", "naan\navan\nkal"},           // still no final line end
      {"naan\navan\n", "{Down}{Backspace}", "naanavan\n"},                  // lines joined
  };
  for (const Case& c : kCases) EXPECT_EQ(saved_after(c.bytes, c.keys), c.saved) << c.keys;
}

// The limit holds for the text as the editor holds it, each line end two characters: an LF file of 65,472
// bytes or fewer can still pass it. Such a file is refused as any file past the limit, and left as it was.
TEST(FileFormsE2E, LfFileWhoseCrLfFormPassesTheLimit_Refused) {
  std::string lines;
  while (lines.size() + 10 <= 40000) lines += "abcdefghi\n";  // 4,000 lines: 44,000 characters with CR LF
  const std::string fits = lines + std::string(65472 - 4000 * 11 - 2, 'a') + "\n";  // 65,472 with CR LF
  const std::string over = lines + std::string(65472 - 4000 * 11 - 1, 'a') + "\n";  // one more
  Folder f;
  f.write("fits.txt", fits);
  f.write("over.txt", over);
  const auto opened = f.kirnu("{Enter}{F8}{Enter}{Enter}{Esc}", {"fits.txt", "VGA"});
  EXPECT_EQ(opened.exit_code, 0) << opened.out;
  EXPECT_EQ(f.read("fits.txt"), fits);
  const auto refused = f.kirnu("{Enter}{Esc}", {"over.txt", "VGA"});
  EXPECT_EQ(refused.exit_code, 8) << refused.err;
  EXPECT_NE(refused.out.find("Can not edit files larger than 65472 characters."), std::string::npos) << refused.out;
  EXPECT_EQ(f.read("over.txt"), over);
}
