// velormi over one collection held in several forms: Romanized with CR LF line ends, Romanized with LF line ends
// (a file without CR), and UTF-8 with either (and a byte order mark). Every form must give the same paragraphs
// in every mode, the same counts, and selections in the file's own form: its own bytes, each paragraph followed
// by its own line end.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "viewer_e2e/velormi_run.h"

namespace {

using host_test::write_file;
using viewer_e2e::counts_line;
using viewer_e2e::read_file;
using viewer_e2e::velormi;

// One paragraph in each form, its lines without their line ends. The fifth holds a zero byte, which hides
// nothing after it.
struct Paragraph {
  std::vector<std::string> romanized;
  std::vector<std::string> unicode;
};
const Paragraph kParagraphs[] = {
    {{"naan varugiREn"}, {"நான் வருகிறேன்"}},
    {{"1.1 avan pOgiRaan", "thamizh ulagam"}, {"1.1 அவன் போகிறான்", "தமிழ் உலகம்"}},
    {{"avan kalai"}, {"அவன் கலை"}},
    {{"3.2.1 naan thamizh"}, {"3.2.1 நான் தமிழ்"}},
    {{std::string("vaNakkam") + '\0' + " kalai"}, {std::string("வணக்கம்") + '\0' + " கலை"}},
    {{"\\etThe quick fox\\bt kal"}, {"The quick fox கல்"}},
};

struct Form {
  const char* name;
  bool unicode;
  std::string line_end;
  bool byte_order_mark = false;  // before the first paragraph, not part of it
};
const Form kForms[] = {
    {"ROMCRLF.TXT", false, "\r\n"},
    {"ROMLF.TXT", false, "\n"},
    {"UNILF.TXT", true, "\n"},
    {"UNICRLF.TXT", true, "\r\n", true},
};

std::string paragraph_text(const Form& form, size_t k) {
  std::string text;
  for (const std::string& line : form.unicode ? kParagraphs[k].unicode : kParagraphs[k].romanized) {
    text += line + form.line_end;
  }
  return text;
}

// The file: the paragraphs one after another, with a blank line between them where the next one does not begin
// with a digit.
std::string file_of(const Form& form) {
  std::string file = form.byte_order_mark ? "\xEF\xBB\xBF" : "";
  for (size_t k = 0; k < std::size(kParagraphs); ++k) {
    file += paragraph_text(form, k);
    const bool digit_next = k + 1 < std::size(kParagraphs) && std::isdigit(kParagraphs[k + 1].romanized[0][0]);
    if (k + 1 < std::size(kParagraphs) && !digit_next) file += form.line_end;
  }
  return file;
}

class FileForms : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Form& form : kForms) write_file(form.name, file_of(form));
  }
  host_test::TestFolder folder;
};

TEST_F(FileForms, EveryMode_SameParagraphsAndCountsInEveryForm) {
  struct Case {
    const char* name;
    std::string mode_keys, typed, search;  // search: the search string as the exit line shows it
    std::vector<size_t> found;
  };
  const std::string to_mode1 = "{Down}{Left}{Up}", to_mode3 = "{Down}x{Up}", to_mode0 = "{Down}{Left}{Left}{Up}";
  const Case kCases[] = {
      {"anywhere", "", "thamizh", "thamizh", {1, 3}},
      {"anywhere, behind a zero byte", "", "kalai", "kalai", {2, 4}},
      {"ends in a consonant", "", "kal", "kal", {2, 4, 5}},
      {"beginning, after a verse number", to_mode1, "naan", "naan", {0, 3}},
      {"at end", to_mode3, "ulagam", "ulagam", {1}},
      {"at end, behind a zero byte", to_mode3, "kalai", "kalai", {2, 4}},
      {"Roman words", "", "\\quick", "\\etquick\\bt", {5}},
      {"verse number", to_mode0, "3.2.1", "3.2.1", {3}},  // the exit line names the location string
  };
  for (const Form& form : kForms) {
    for (const Case& c : kCases) {
      std::filesystem::remove("out.sel");
      const std::string search = c.mode_keys + c.typed + "{Enter}{ahead}{Esc}OUT.SEL{Enter}{Esc}";
      // Mode 0 keeps the search string of the run: type one first, in mode 2.
      host_test::Outcome run = velormi(c.mode_keys == to_mode0 ? "naan" + search : search, {form.name, "VGA"});
      EXPECT_EQ(run.code, 0) << form.name << ", " << c.name << run.out << run.err;
      std::string stored;
      for (size_t k : c.found) stored += paragraph_text(form, k) + form.line_end;
      EXPECT_EQ(read_file("out.sel"), stored) << form.name << ", " << c.name;
      EXPECT_NE(run.out.find(counts_line(std::size(kParagraphs), c.search, c.found.size())), std::string::npos)
          << form.name << ", " << c.name << "\n" << run.out;
    }
  }
}

// A file with CR LF line ends and a bare LF in a line: the bare LF ends no paragraph, as before.
TEST_F(FileForms, BareLfInACrLfFile_EndsNoParagraph) {
  write_file("MIXED.TXT", "naan\n\navan\r\n\r\nkalai\r\n");
  host_test::Outcome run = velormi("{Enter}{ahead}{Esc}OUT.SEL{Enter}{Esc}", {"MIXED.TXT", "VGA"});
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(read_file("out.sel"), "naan\n\navan\r\n\r\nkalai\r\n\r\n");
}

}  // namespace
