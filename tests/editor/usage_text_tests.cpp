// The English usage text keeps the lines it must show word for word, each whole on a line of its own, and the
// adapter list in the adapter table's order, keyword, TAB, description.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "editor/texts.h"

namespace {

// Compares the usage text with literals kept here, in two ways. Lines that must stand alone are
// looked up in a set of the text's lines, so their order and repeats do not count. Passages that
// may sit inside a longer line, and the adapter list, are searched for in the raw text, where
// every space, tab and line end between them has to match.
std::set<std::string> trimmed_lines() {
  std::set<std::string> lines;
  std::stringstream in(editor::kUsageText);
  for (std::string line; std::getline(in, line);) {
    // Only leading spaces go, so indentation is free, but a leading tab or a trailing space would
    // make the line differ from its quoted form.
    const size_t first = line.find_first_not_of(' ');
    // An empty or all-space line has no first character, and substr at npos would throw, so it is
    // stored as an empty string.
    lines.insert(first == std::string::npos ? "" : line.substr(first));
  }
  return lines;
}

}  // namespace

TEST(UsageText, QuotedLines_StandWhole) {
  const char* quoted[] = {
      "KIRNU 1.0 Tamil text editor",
      "PURPOSE:",
      "By Romanized Tamil, one means Tamil typed in Roman script as it sounds.",
      "The files can be up to 65472 characters long.",
      "This program is fully stand alone under MSDOS.",
      "The whole software including this userguide is in one file called KIRNU.EXE.",
      "Graphic Cards supported are:-",
      "ROMANIZED TAMIL:",
      "BILINGUAL TEXTS:",
      "Just type a \\ and the rest will appear automatically.",
      "EDITOR USAGE:",
      "Usage:  KIRNU <ENTER>",
      "Usage:  KIRNU File_name EGA/VGA/... [O] [c1 c2 cw1 cw2 cw3] <ENTER>",
      "Items within square brackets are optional. Do not type the ] and [",
      "O - Display old style lai, Lai, nai, Nai, Naa etc.",
      "c1 and c2 are character colors (0-15)",
      "cw1 cw2 and cw3 are window background colors (0-15)",
      "File_name - Text file to edit",
      "Type: KIRNU /help          to print detailed instructions on your screen",
      "Type: KIRNU /help P    to print these instructions on your PRN port printer",
  };
  const std::set<std::string> lines = trimmed_lines();
  // A failed lookup prints the quoted line and the loop goes on, so one run lists every line that
  // is missing.
  for (const char* q : quoted) EXPECT_TRUE(lines.count(q)) << q;
  const std::string text = editor::kUsageText;
  EXPECT_NE(text.find("a, aa(A), i, ee (ii, I), u, oo (uu, U), e, E, ai, o, O, ow (au)."), std::string::npos);
  EXPECT_NE(text.find("Try venkat_raaman, maant_riyaal, vetri, vet_ri, than_oon"), std::string::npos);
}

TEST(UsageText, AdapterList_InTableOrder) {
  // One joined string makes a single search prove wording, order and adjacency together: a line
  // inserted, dropped or swapped between the heading and PAR fails the test. A change to the list
  // in the usage text therefore has to be repeated here.
  const std::string list =
      "Graphic Cards supported are:-\n"
      "HGA\t(720 x 347) Hercules Monochrome Card.\n"
      "EGA\t(640 x 350) IBM Enhanced Graphic Display\n"
      "VGA\t(640 x 480) IBM Video Graphic Array\n"
      "TGA\t(640 x 400) Toshiba Portable displays\n"
      "QGA\t(752 x 410) Quadram / Video-7 EGA/VGA (Multisync)\n"
      "EGA960\t(960 x 350) Quadram / Video-7 EGA/VGA (Multisync)\n"
      "EGA480\t(640 x 480) Quadram / Video-7 EGA (Multisync)\n"
      "VESA\t(800 x 600) VESA Standard Super VGA (Multisync)\n"
      "CHIP\t(800 x 600) Chips & Technologies EGA/VGA (Multisync)\n"
      "GENO\t(800 x 600) GENOVA EGA/VGA (Multisync)\n"
      "ATI\t(800 x 600) ATI Technologies EGA/VGA (Multisync)\n"
      "OAK\t(800 x 600) Oak Technologies VGA (Multisync)\n"
      "TRI\t(800 x 600) Trident VGA (Multisync)\n"
      "STB\t(800 x 600) STB/ Genova/Sigma EGA (Multisync)\n"
      "TSE\t(800 x 600) Tseng EGA / VGA (Multisync)\n"
      "NCR\t(800 x 600) NCR Technologies VGA (Multisync)\n"
      "PAR\t(800 x 600) Paradise VGA (Multisync)\n";
  EXPECT_NE(std::string(editor::kUsageText).find(list), std::string::npos);
}
