// A UTF-8 file in the display loop beside its Romanized form: the same paragraphs match, they are drawn the same
// in Tamil script, and R shows the UTF-8 paragraph as its Romanized form, as the Romanized file shows its bytes.
#include <gtest/gtest.h>

#include <string>

#include "core/encodings/unicode_text.h"
#include "core/search/romanized_form.h"
#include "viewer/screens.h"
#include "viewer/viewer_fixture.h"

namespace {

using namespace viewer_test;

const std::string kUnicode = "நான் வருகிறேன்\n\nதமிழ் “உலகம்” 1.2\n";

std::string romanized_of(const std::string& unicode) {
  std::string romanized;
  const auto* bytes = reinterpret_cast<const uint8_t*>(unicode.data());
  EXPECT_TRUE(encodings::unicode_to_romanized(bytes, unicode.size(), encodings::unicode_form_of(bytes, unicode.size()),
                                              romanized)
                  .valid);
  return romanized;
}

class UnicodeFile : public ViewerRun {
 protected:
  void SetUp() override {
    host.files["U.TXT"] = "\xEF\xBB\xBF" + kUnicode;  // the byte order mark belongs to no paragraph
    host.files["R.TXT"] = romanized_of(kUnicode);
    host.files["L.LST"] = "U.TXT R.TXT";
    start("@L.LST");
  }
};

TEST_F(UnicodeFile, MatchesDrawnAlike_RShowsTheRomanizedForm) {
  // Each match in Tamil script, then in Roman letters; the two files' matches one after the other.
  host.typed = {key('r'), kEnter, key('r'), kEsc};
  pass("thamizh");
  ASSERT_EQ(host.shown.size(), 4u);
  EXPECT_EQ(host.shown[0].text, "தமிழ் “உலகம்” 1.2\n");
  EXPECT_EQ(host.shown[2].text, romanized_of("தமிழ் “உலகம்” 1.2\n"));
  EXPECT_EQ(host.shown[0].first_line, host.shown[2].first_line) << "Tamil script";
  EXPECT_EQ(host.shown[1].first_line, host.shown[3].first_line) << "R";
  EXPECT_NE(host.shown[0].first_line, host.shown[1].first_line);
}

TEST_F(UnicodeFile, FirstParagraph_ByteOrderMarkNeitherShownNorSearched) {
  host.typed = {key('r'), kEnter, key('r'), kEsc};
  v->prompt.mode = viewer::SearchMode::kBeginning;
  pass("naan");
  ASSERT_EQ(host.shown.size(), 4u);
  EXPECT_EQ(host.shown[0].first_line, host.shown[2].first_line) << "Tamil script";
  EXPECT_EQ(host.shown[1].first_line, host.shown[3].first_line) << "R";
}

}  // namespace

// The Romanized form R shows of a UTF-8 paragraph leaves out the byte order mark, and gives the line with a byte
// that is not UTF-8, and what follows it, as it is.
TEST(UnicodeParagraph, RomanizedForm_ByteOrderMarkLeftOutFaultyLinesAsTheyAre) {
  struct Case {
    const char* name;
    std::string text, expected;
  };
  const Case kCases[] = {
      {"byte order mark", "\xEF\xBB\xBFநான்\n", romanized_of("நான்\n")},
      {"fault in the second line", "நான்\nஅவ\xFFன்\nகல்\n", romanized_of("நான்\n") + "அவ\xFFன்\nகல்\n"},
      {"fault in the first line", "\xC3நான்\n", "\xC3நான்\n"},
  };
  for (const Case& c : kCases) {
    std::string out;
    search::append_romanized(search::InputFormat::kUnicode, reinterpret_cast<const uint8_t*>(c.text.data()),
                             static_cast<uint32_t>(c.text.size()), nullptr, out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}
