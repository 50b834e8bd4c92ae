// A real X server for the window tests, and what a person does at it: the programs started in their windows,
// xdotool typing, the close button, the window's pixels read back. Each suite starts its own server on a display
// number of its own, one suite at a time on the machine (the lock file), and stops it when it ends: Xvfb, or
// Xorg with the dummy video driver where the keyboard map must be changed (setxkbmap takes no effect on Xvfb).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/run_program.h"
#include "host/test_folder.h"

namespace host_test {

enum class XServerKind { kXvfb, kXorgDummy };

// The Xorg configuration of a screen on the dummy video driver, without input devices (xdotool types through
// the XTEST extension).
constexpr char kDummyXorgConfig[] = R"(Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
)";

template <XServerKind kKind>
class XSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One window suite at a time on this machine: a server that is still shutting down removes its socket files,
    // which can take away the socket of a new server that was given the same display number.
    lock_fd_ = open("/tmp/kv-window-tests.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);  // not held by children
    // Wait at most two minutes for it, so a forgotten holder can slow the suite but never hang it.
    for (int i = 0; lock_fd_ >= 0 && i < 1200 && flock(lock_fd_, LOCK_EX | LOCK_NB) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (kKind == XServerKind::kXorgDummy) {
      char pattern[] = "/tmp/kv-xorg.XXXXXX";
      server_files_ = mkdtemp(pattern);
      std::ofstream(server_files_ + "/xorg.conf") << kDummyXorgConfig;
      std::filesystem::create_directory(server_files_ + "/conf.d");
    }
    // Each suite takes a display number of its own, away from the low numbers a desktop or another run may hold,
    // and uses the server only once a client can connect to it.
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt)
      start_server(":" + std::to_string(200 + (getpid() + attempt * 37) % 700));
  }
  static void start_server(const std::string& display) {
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server ends with the suite, even when the suite is killed
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      if (kKind == XServerKind::kXvfb) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      } else {
        const std::string config = server_files_ + "/xorg.conf", log = server_files_ + "/xorg.log",
                          conf_d = server_files_ + "/conf.d";
        execlp("Xorg", "Xorg", display.c_str(), "-config", config.c_str(), "-configdir", conf_d.c_str(), "-logfile",
               log.c_str(), "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts", static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    for (int i = 0; i < 100; ++i) {  // at most 10 seconds
      if (waitpid(server_, nullptr, WNOHANG) == server_) break;  // the number was taken, or no server: try again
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
    server_ = -1;
    display_.clear();  // suites of the same server kind share these members: the next one starts its own
    if (!server_files_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(server_files_, ec);
      server_files_.clear();
    }
    if (lock_fd_ >= 0) close(lock_fd_);  // lets the next suite start its server
    lock_fd_ = -1;
  }

  // Why the suite cannot run here, or "": the test skips with it.
  static std::string no_server() {
    if (!display_.empty()) return "";
    return kKind == XServerKind::kXvfb ? "Xvfb did not start (is the xvfb package installed?)"
                                       : "Xorg with the dummy video driver did not start (xserver-xorg-core and "
                                         "xserver-xorg-video-dummy installed? Xorg may need root)";
  }

  // Runs a program of the desktop (xdotool, xclip, setxkbmap, ...) on the server, for at most 20 seconds.
  static Outcome on_display(const std::string& program, const std::vector<std::string>& args,
                            const std::string& input = "") {
    std::vector<std::string> all{"20", program};
    all.insert(all.end(), args.begin(), args.end());
    return run_program("/usr/bin/timeout", all, input, {"DISPLAY=" + display_});
  }
  static std::string xdotool(const std::vector<std::string>& args) { return on_display("xdotool", args).out; }

  // Starts key_echo in the window with stdout into out.txt; returns its window id.
  std::string start(const std::vector<std::string>& args) { return start_program(key_echo_path(), "key_echo", args); }

  // Starts `path` in the window with stdout into out.txt; returns the id of its window, once its title begins
  // with `title`.
  std::string start_program(const std::string& path, const std::string& title, const std::vector<std::string>& args) {
    program_ = fork();
    if (program_ == 0) {
      int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
      dup2(out, 1);
      setenv("DISPLAY", display_.c_str(), 1);
      static std::string asan = window_asan_options();
      putenv(asan.data());
      std::vector<char*> argv{const_cast<char*>(path.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    std::string id = xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(program_)});
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (id.find('\n') != std::string::npos) id = id.substr(0, id.find('\n'));
    if (id.empty() || window_title(id).rfind(title, 0) != 0) return "";
    xdotool({"windowfocus", "--sync", id});
    return id;
  }

  // The window's title as the desktop shows it (_NET_WM_NAME, UTF-8).
  static std::string window_title(const std::string& id) {
    Display* d = XOpenDisplay(display_.c_str());
    if (d == nullptr) return "";
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, static_cast<Window>(std::stoul(id)), XInternAtom(d, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &left,
                           &data) == Success &&
        data != nullptr) {
      title.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    XCloseDisplay(d);
    return title;
  }

  // The key words the program printed, without the shift states (which depend on when a key was read).
  static std::string keys_only(const std::string& out) {
    std::string keys;
    for (size_t at = out.find("key "); at != std::string::npos; at = out.find("key ", at + 1))
      keys += out.substr(at + 4, 4) + " ";
    return keys;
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

  // The window's title once it is `expected` (at most 5 seconds), or the last one seen.
  static std::string title_becoming(const std::string& id, const std::string& expected) {
    std::string title;
    for (int i = 0; i < 100; ++i) {
      title = window_title(id);
      if (title == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return title;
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

  // Whether the program is still running after `ms` milliseconds.
  bool still_running_after(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return waitpid(program_, nullptr, WNOHANG) == 0;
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

  static inline pid_t server_ = -1;
  static inline int lock_fd_ = -1;
  static inline std::string display_;
  static inline std::string server_files_;  // Xorg's configuration and log
  pid_t program_ = -1;
};

}  // namespace host_test
