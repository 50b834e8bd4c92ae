// The window as a person meets it: key_echo runs in a real SDL2 window on an Xvfb server, xdotool types on the
// keyboard, and the test reads the key codes the program printed and the pixels the window shows.
#include <gtest/gtest.h>

#ifdef KV_HOST_WINDOW

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/png_file.h"
#include "run_program.h"
#include "test_folder.h"

namespace {

using host_test::key_echo_path;
using host_test::read_file;
using host_test::run_program;
using host_test::TestFolder;

// One Xvfb server for the suite.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One window suite at a time on this machine: a server that is still shutting down removes its socket files,
    // which can take away the socket of a new server that was given the same display number.
    lock_fd_ = open("/tmp/kv-window-tests.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);  // not held by children
    // Wait at most two minutes for it, so a forgotten holder can slow the suite but never hang it.
    for (int i = 0; lock_fd_ >= 0 && i < 1200 && flock(lock_fd_, LOCK_EX | LOCK_NB) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Each suite takes a display number of its own, away from the low numbers a desktop or another run may hold,
    // and uses the server only once a client can connect to it.
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt)
      start_server(":" + std::to_string(200 + (getpid() + attempt * 37) % 700));
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start (is the xvfb package installed?)";
  }
  static void start_server(const std::string& display) {
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server ends with the suite, even when the suite is killed
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100; ++i) {  // at most 10 seconds
      if (waitpid(server_, nullptr, WNOHANG) == server_) break;  // the number was taken: try another
      if (Display* d = XOpenDisplay(display.c_str())) {
        XCloseDisplay(d);
        display_ = display;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }
  static void TearDownTestSuite() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    if (lock_fd_ >= 0) close(lock_fd_);  // lets the next suite start its server
    lock_fd_ = -1;
  }

  // Runs xdotool with these arguments (for at most 20 seconds) and returns what it printed.
  static std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> all{"20", "xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    return run_program("/usr/bin/timeout", all, "", {"DISPLAY=" + display_}).out;
  }

  // Starts key_echo in the window with stdout into out.txt; returns its window id.
  std::string start(const std::vector<std::string>& args) { return start_program(key_echo_path(), "key_echo", args); }

  // Starts `path` in the window with stdout into out.txt; returns the id of its window, named `title`.
  std::string start_program(const std::string& path, const char* title, const std::vector<std::string>& args) {
    program_ = fork();
    if (program_ == 0) {
      int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
      dup2(out, 1);
      setenv("DISPLAY", display_.c_str(), 1);
      static std::string asan = host_test::window_asan_options();
      putenv(asan.data());
      std::vector<char*> argv{const_cast<char*>(path.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    std::string id = xdotool({"search", "--sync", "--onlyvisible", "--name", title});
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (id.find('\n') != std::string::npos) id = id.substr(0, id.find('\n'));
    if (!id.empty()) xdotool({"windowfocus", "--sync", id});
    return id;
  }

  // Waits until out.txt has `lines` lines (at most 20 seconds).
  std::string output_with(size_t lines) {
    std::string out;
    for (int i = 0; i < 400; ++i) {
      out = read_file("out.txt");
      if (static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return out;
  }

  // The program's exit code (killed after 20 seconds).
  int finish() {
    for (int i = 0; i < 400; ++i) {
      int status = 0;
      if (waitpid(program_, &status, WNOHANG) == program_) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(program_, SIGKILL);
    waitpid(program_, nullptr, 0);
    return -1;
  }

  struct Shown {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  };

  // Asks the window to close, as a window manager does when its close button is pressed.
  static void close_window(const std::string& id) {
    Display* d = XOpenDisplay(display_.c_str());
    if (d == nullptr) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(std::stoul(id));
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(d);
  }

  // The key words the program printed, without the shift states (which depend on when a key was read).
  static std::string keys_only(const std::string& out) {
    std::string keys;
    for (size_t at = out.find("key "); at != std::string::npos; at = out.find("key ", at + 1))
      keys += out.substr(at + 4, 4) + " ";
    return keys;
  }

  static Shown grab(const std::string& id) {
    Shown s;
    Display* d = XOpenDisplay(display_.c_str());
    if (d == nullptr) return s;
    Window w = static_cast<Window>(std::stoul(id));
    XWindowAttributes attr;
    if (XGetWindowAttributes(d, w, &attr) != 0) {
      XImage* image = XGetImage(d, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
      if (image != nullptr) {
        s.width = attr.width;
        s.height = attr.height;
        for (int y = 0; y < attr.height; ++y)
          for (int x = 0; x < attr.width; ++x) s.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
      }
    }
    XCloseDisplay(d);
    return s;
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

  static pid_t server_;
  static int lock_fd_;
  static std::string display_;
  pid_t program_ = -1;
};

pid_t WindowTest::server_ = -1;
int WindowTest::lock_fd_ = -1;
std::string WindowTest::display_;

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
  EXPECT_EQ(read_file("NEW.TXT"), "naaN vaa\r\n");
}
#endif

}  // namespace

#else

TEST(WindowTest, NeedsTheSdl2Window) { GTEST_SKIP() << "built without SDL2 or X11: no window to test"; }

#endif
