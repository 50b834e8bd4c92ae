// The window as a person meets it: key_echo runs in a real SDL2 window on an Xvfb server, xdotool types on the
// keyboard, and the test reads the key codes the program printed and the pixels the window shows.
#include <gtest/gtest.h>

#ifdef KV_HOST_WINDOW

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/png_file.h"
#include "host/x_session.h"

namespace {

using host_test::read_file;
using host_test::run_program;
using host_test::TestFolder;

// One Xvfb server for the suite.
class WindowTest : public host_test::XSessionTest<host_test::XServerKind::kXvfb> {
 protected:
  void SetUp() override {
    if (!no_server().empty()) FAIL() << no_server();
  }

  // Grabs the window until it shows white at (x, y), for at most 5 seconds: under load the X server may show the
  // program's last repaint a moment after the program printed its output.
  static Shown grab_showing_white(const std::string& id, int x, int y) {
    Shown s;
    for (int i = 0; i < 100; ++i) {
      s = grab(id);
      if (s.width > x && s.height > y && s.at(x, y) == 0xFFFFFFu) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return s;
  }
};

TEST_F(WindowTest, KeysTypedInTheWindow_ArriveAsPcKeys_AndTheWindowShowsTheScreen) {
  TestFolder folder;
  std::string id = start({"--scale=1", "--screenshot=win.png"});
  ASSERT_FALSE(id.empty()) << "no key_echo window appeared";
  xdotool({"key", "--delay", "30", "a", "F1", "Up", "alt+a", "ctrl+2", "Home", "KP_Enter", "Insert"});
  xdotool({"keydown", "Shift_L"});
  xdotool({"key", "b"});
  output_with(10);
  xdotool({"keyup", "Shift_L"});
  Shown shown = grab_showing_white(id, 80, 100);
  xdotool({"key", "Escape"});
  EXPECT_EQ(finish(), 0);
  std::string out = read_file("out.txt");
  EXPECT_EQ(keys_only(out), "1E61 3B00 4800 1E00 0300 4700 1C0D 5200 3042 011B ");
  // Shift held while B was read, and the insert state that Ins turned on.
  EXPECT_NE(out.find("key 3042 shift 82\n"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 4), "bye\n");
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);
  EXPECT_EQ(shown.at(80, 100), 0xFFFFFFu);
  EXPECT_EQ(shown.at(159, 149), 0xFFFFFFu);
  EXPECT_EQ(shown.at(79, 100), 0x000000u);
  EXPECT_EQ(shown.at(160, 149), 0x000000u);
  EXPECT_EQ(shown.at(323, 3), 0xAA0000u);
  pc::Picture shot;
  ASSERT_TRUE(host::read_png("win.png", &shot));
  EXPECT_EQ(shot.width_px, 640);
  EXPECT_EQ(shot.rgb[(120 * 640 + 100) * 3], 255);
}

TEST_F(WindowTest, EgaScreen_IsShownAt4To3_AndClosingTheWindowIsEsc) {
  TestFolder folder;
  std::string id = start({"--scale=1", "ega"});
  ASSERT_FALSE(id.empty()) << "no key_echo window appeared";
  xdotool({"key", "x"});
  output_with(2);
  Shown shown = grab_showing_white(id, 100, 140);
  close_window(id);
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(read_file("out.txt"), "ready mode 03\nkey 2D78 shift 00\nkey 011B shift 00\nbye\n");
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);
  // Rows 100-149 of 350 are shown at rows 137-205 of 480.
  EXPECT_EQ(shown.at(100, 132), 0x000000u);
  EXPECT_EQ(shown.at(100, 140), 0xFFFFFFu);
  EXPECT_EQ(shown.at(100, 200), 0xFFFFFFu);
  EXPECT_EQ(shown.at(100, 210), 0x000000u);
}

#ifdef KV_KIRNU_PATH
// The editor itself in the window: keys typed on the keyboard reach its command loop (the text it saves is what
// was typed, Shift included) and the window shows the same picture as a scripted run's screenshot at that point.
TEST_F(WindowTest, Kirnu_TypedTextIsSaved_AndTheWindowShowsTheEditorScreen) {
  TestFolder folder;
  ASSERT_EQ(run_program(KV_KIRNU_PATH, {"--headless", "--keys={Enter}naaN vaa{shot ref.png}{Esc}{Esc}", "ref.txt",
                                        "VGA"}).code, 0);
  pc::Picture ref;
  ASSERT_TRUE(host::read_png("ref.png", &ref));
  ASSERT_EQ(ref.width_px, 640);
  ASSERT_EQ(ref.height_px, 480);

  std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "new.txt", "VGA"});
  ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
  xdotool({"key", "--delay", "60", "Return", "n", "a", "a", "N", "space", "v", "a", "a"});
  // The window is repainted while the editor waits for the next key; it settles on the scripted run's picture.
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    const Shown shown = grab(id);
    differ = -1;
    if (shown.width == 640 && shown.height == 480) {
      differ = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          const uint8_t* rgb = &ref.rgb[(static_cast<size_t>(y) * 640 + x) * 3];
          differ += shown.at(x, y) != (uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]);
        }
    }
    if (differ == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(differ, 0) << "pixels of the window unlike the scripted screenshot";
  xdotool({"key", "--delay", "60", "Escape", "Return"});  // leave, and save at the question
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(read_file("new.txt"), "naaN vaa\r\n");
}

// The window's close button runs the editor's own way out: pressed during the search prompt with the text
// modified, the prompt gives way and the save question waits for the person's answer; with nothing modified the
// editor ends at once. The title names the file, with " *" while it is modified.
TEST_F(WindowTest, Kirnu_ClosingTheWindow_AsksToSaveAModifiedText_AndEnds) {
  TestFolder folder;
  {
    const std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "new.txt", "VGA"});
    ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
    xdotool({"key", "--delay", "40", "Return", "a", "b", "c"});
    EXPECT_EQ(title_becoming(id, "kirnu \u2014 NEW.TXT *"), "kirnu \u2014 NEW.TXT *");
    xdotool({"key", "--delay", "40", "F6", "b"});
    close_window(id);
    EXPECT_TRUE(still_running_after(500)) << "the editor ended without asking to save";
    xdotool({"key", "Return"});  // the save question, with the file's name
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(read_file("new.txt"), "abc\r\n");
  }
  {
    const std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "new.txt", "VGA"});
    ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
    xdotool({"key", "Return"});
    EXPECT_EQ(title_becoming(id, "kirnu \u2014 NEW.TXT"), "kirnu \u2014 NEW.TXT");
    close_window(id);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(read_file("new.txt"), "abc\r\n");
  }
  {
    // Pressed while the save question is on the screen: the question is not answered for the person.
    const std::string id = start_program(KV_KIRNU_PATH, "kirnu", {"--scale=1", "new.txt", "VGA"});
    ASSERT_FALSE(id.empty()) << "no kirnu window appeared";
    xdotool({"key", "--delay", "40", "Return", "End", "d", "Escape"});
    EXPECT_EQ(title_becoming(id, "kirnu \u2014 NEW.TXT *"), "kirnu \u2014 NEW.TXT *");
    close_window(id);
    EXPECT_TRUE(still_running_after(500)) << "the close button answered the save question";
    xdotool({"key", "--delay", "40", "Return", "Return"});  // the name, then yes to the overwrite question
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(read_file("new.txt"), "abcd\r\n");
  }
}
#endif

}  // namespace

#else

TEST(WindowTest, NeedsTheSdl2Window) { GTEST_SKIP() << "built without SDL2 or X11: no window to test"; }

#endif
