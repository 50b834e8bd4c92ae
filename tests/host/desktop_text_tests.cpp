// The desktop's forms of the programs' texts: the window title, and the clipboard's text both ways (Romanized
// with CR LF for the programs, Unicode with LF for the desktop).
#include "host/desktop_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string to_desktop(const std::string& romanized) {
  return host::clipboard_to_desktop(reinterpret_cast<const uint8_t*>(romanized.data()),
                                    static_cast<uint32_t>(romanized.size()));
}

std::string from_desktop(const std::string& utf8) {
  const std::vector<uint8_t> bytes = host::clipboard_from_desktop(utf8);
  return std::string(bytes.begin(), bytes.end());
}

TEST(DesktopText, WindowTitle_IsTheProgramAndWhatItSet) {
  EXPECT_EQ(host::window_title_text("kirnu", ""), "kirnu");
  EXPECT_EQ(host::window_title_text("kirnu", nullptr), "kirnu");
  EXPECT_EQ(host::window_title_text("kirnu", "NOTES.TXT *"), "kirnu \u2014 NOTES.TXT *");
  EXPECT_EQ(host::window_title_text("velormi", "A\tB\x82"), "velormi \u2014 A?B?");
}

TEST(DesktopText, Clipboard_UnicodeWithLfForTheDesktop_RomanizedWithCrLfBack) {
  const std::string naan_vaa = "\xE0\xAE\xA8\xE0\xAE\xBE\xE0\xAE\xA9\xE0\xAF\x8D\n\xE0\xAE\xB5\xE0\xAE\xBE";  // நான், வா
  EXPECT_EQ(to_desktop("naan\r\nvaa"), naan_vaa);
  EXPECT_EQ(to_desktop("\\etTamil\\bt"), "Tamil");
  EXPECT_EQ(to_desktop(""), "");

  const std::string back = from_desktop(naan_vaa);
  EXPECT_EQ(back.find('\n'), back.find("\r\n") + 1) << back;
  EXPECT_EQ(to_desktop(back), naan_vaa);
  // Every line end the desktop may use comes to the program as CR LF; Latin text as a Roman passage.
  for (const char* text : {"naan\nvaa", "naan\r\nvaa", "naan\rvaa"}) {
    SCOPED_TRACE(text);
    const std::string romanized = from_desktop(std::string(text));
    EXPECT_NE(romanized.find("\\et"), std::string::npos) << romanized;
    EXPECT_NE(romanized.find("\r\n"), std::string::npos) << romanized;
    EXPECT_EQ(romanized.find('\n'), romanized.find("\r\n") + 1) << romanized;
    EXPECT_EQ(to_desktop(romanized), "naan\nvaa");
  }
}

}  // namespace
