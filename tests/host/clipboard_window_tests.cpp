// The desktop clipboard as a person meets it, on an Xvfb server with xclip: kirnu's copy and cut put the
// selection there as Unicode Tamil, Shift+Ins pastes the desktop's Tamil and Latin text as Romanized, and
// velormi's C copies the paragraph on show. What the clipboard should hold is what tamilconv makes of the text.
#include <gtest/gtest.h>

#if defined(KV_HOST_WINDOW) && defined(KV_KIRNU_PATH) && defined(KV_VELORMI_PATH) && defined(KV_TAMILCONV_PATH)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/x_session.h"

namespace {

using host_test::read_file;
using host_test::TestFolder;
using host_test::write_file;

class ClipboardTest : public host_test::XSessionTest<host_test::XServerKind::kXvfb> {
 protected:
  void SetUp() override {
    if (!no_server().empty()) FAIL() << no_server();
  }
  void TearDown() override {
    if (xclip_ > 0) {
      kill(xclip_, SIGTERM);
      waitpid(xclip_, nullptr, 0);
    }
  }

  // tamilconv's Unicode for Romanized text, with LF line ends and none after its last line.
  static std::string unicode_of(const std::string& romanized) {
    std::string out = host_test::run_program(KV_TAMILCONV_PATH, {}, romanized).out;
    std::erase(out, '\r');
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  // The clipboard's text once it is `expected` (at most 5 seconds), or the last one read.
  static std::string clipboard_becoming(const std::string& expected) {
    std::string text;
    for (int i = 0; i < 50; ++i) {
      text = on_display("xclip", {"-o", "-selection", "clipboard"}).out;
      if (text == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return text;
  }

  // Another program of the desktop owns the clipboard with this text, until the test ends.
  void offer_on_clipboard(const std::string& text) {
    write_file("offered.txt", text);
    xclip_ = fork();
    if (xclip_ == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      execlp("xclip", "xclip", "-quiet", "-i", "-selection", "clipboard", "offered.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    clipboard_becoming(text);
  }

  pid_t xclip_ = -1;
};

TEST_F(ClipboardTest, KirnuCopyAndCut_PutTheSelectionOnTheClipboardAsUnicodeTamil) {
  TestFolder folder;
  write_file("t.txt", "vaNakkam thamizh\r\nnaan\r\n");
  const std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "t.txt", "VGA"});
  ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
  xdotool({"key", "--delay", "40", "Return", "F4", "Down", "End", "F4"});
  const std::string both = unicode_of("vaNakkam thamizh\nnaan\n");
  ASSERT_NE(both.find("\xE0\xAE"), std::string::npos) << "tamilconv gave no Tamil: " << both;
  EXPECT_EQ(clipboard_becoming(both), both);
  xdotool({"key", "--delay", "40", "F4", "Home", "Delete"});  // cut the second line
  EXPECT_EQ(clipboard_becoming(unicode_of("naan\n")), unicode_of("naan\n"));
  xdotool({"key", "--delay", "40", "Escape", "Return", "Return"});  // leave, save, overwrite
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(read_file("t.txt"), "vaNakkam thamizh\r\n\r\n");
}

TEST_F(ClipboardTest, KirnuShiftIns_PastesTheDesktopsTextAsRomanized_InsKeepsTheClipBuffer) {
  TestFolder folder;
  const std::string sentence = "\xE0\xAE\xA8\xE0\xAE\xBE\xE0\xAE\xA9\xE0\xAF\x8D \xE0\xAE\xB5\xE0\xAE\xBE\xE0\xAE\xB4"
                               "\xE0\xAF\x88\xE0\xAE\xAA\xE0\xAF\x8D \xE0\xAE\xAA\xE0\xAE\xB4\xE0\xAE\xAE\xE0\xAF\x8D"
                               "\nTamil text";  // நான் வாழைப் பழம், then a Latin line
  offer_on_clipboard(sentence);
  const std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "new.txt", "VGA"});
  ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
  xdotool({"key", "--delay", "40", "Return", "shift+Insert", "Insert", "Escape", "Return"});
  EXPECT_EQ(finish(), 0);
  const std::string saved = read_file("new.txt");
  EXPECT_EQ(saved.find("\xE0"), std::string::npos) << "saved as Unicode, not Romanized: " << saved;
  EXPECT_NE(saved.find("\r\n"), std::string::npos) << saved;
  EXPECT_EQ(unicode_of(saved), sentence) << saved;
}

TEST_F(ClipboardTest, VelormiC_CopiesTheParagraphShown_AndClosingTheWindowEndsIt) {
  TestFolder folder;
  write_file("p.txt", "vaNakkam thamizh\r\nnaan vanthEn\r\n\r\nmatroru paththi\r\n");
  const std::string id = start_program(KV_VELORMI_PATH, "velormi", {"--scale=1", "p.txt", "VGA"});
  ASSERT_FALSE(id.empty()) << "no velormi window appeared";
  xdotool({"type", "--delay", "40", "naan"});
  xdotool({"key", "--delay", "40", "Return", "c"});
  const std::string paragraph = unicode_of("vaNakkam thamizh\nnaan vanthEn\n");
  std::string copied = clipboard_becoming(paragraph + "\n");
  if (copied != paragraph + "\n") copied = clipboard_becoming(paragraph);
  while (!copied.empty() && copied.back() == '\n') copied.pop_back();
  EXPECT_EQ(copied, paragraph);
  close_window(id);
  EXPECT_EQ(finish(), 0);
}

}  // namespace

#else

TEST(ClipboardTest, NeedsTheSdl2WindowAndThePrograms) { GTEST_SKIP() << "built without SDL2, X11 or the programs"; }

#endif
