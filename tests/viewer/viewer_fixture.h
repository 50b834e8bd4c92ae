// A velormi run in-process on the emulated PC with a fake host: the viewer started on VGA over files held by the
// host, keys typed one per wait, and at every wait a note of the paragraph on show and the counters, so that a
// test can follow what each key brought up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/fake_host.h"
#include "pc/pc.h"
#include "viewer/program.h"
#include "viewer/viewer_state.h"

namespace viewer_test {

struct Shown {
  std::string text;             // the paragraph on show
  uint64_t match_counter = 0;
  uint64_t paragraph_counter = 0;
  std::vector<bool> status_ink;  // per column: some pixel of the status line is not black
  std::vector<uint8_t> first_line;  // the RGB pixels of the paragraph's first 24 rows
  std::string title;            // what the program last set as the window title
};

class TracingHost : public pc::FakeHost {
 public:
  viewer::Viewer* viewer = nullptr;
  std::vector<Shown> shown;  // one entry per wait
  std::string title;         // the window title the program set last
  void window_title(const char* text) override { title = text; }
  void wait_for_key(pc::Machine& m, uint32_t polls) override {
    if (viewer) {
      const viewer::Collection& c = viewer->collection;
      Shown now{std::string(reinterpret_cast<const char*>(c.text.data()), c.text_shown), c.match_counter,
                c.paragraph_counter, {}, {}, {}};
      const pc::Picture picture = pc::screen_picture(m);
      now.status_ink.assign(picture.width_px, false);
      for (int y = viewer->layout.status_y_px; y < picture.height_px; ++y) {
        for (int x = 0; x < picture.width_px; ++x) {
          const uint8_t* px = &picture.rgb[(static_cast<size_t>(y) * picture.width_px + x) * 3];
          if (px[0] | px[1] | px[2]) now.status_ink[x] = true;
        }
      }
      now.title = title;
      now.first_line.assign(picture.rgb.begin(), picture.rgb.begin() + 24 * picture.width_px * 3);
      shown.push_back(std::move(now));
    }
    pc::FakeHost::wait_for_key(m, polls);
  }
};

// Keys as the BIOS gives them.
constexpr pc::Key kEnter{13, 0x1C};
constexpr pc::Key kEsc{27, 0x01};
constexpr pc::Key kPgUp{0, 0x49};
constexpr pc::Key kPgDn{0, 0x51};
constexpr pc::Key kUp{0, 0x48};
constexpr pc::Key kDown{0, 0x50};
constexpr pc::Key kLeft{0, 0x4B};
constexpr pc::Key kRight{0, 0x4D};
inline pc::Key key(char ch) { return pc::Key{static_cast<uint8_t>(ch), 0}; }

class ViewerRun : public ::testing::Test {
 protected:
  // Starts the viewer on `argument` (a file or @list) with the given extra options.
  void start(const std::string& argument, std::vector<std::string> options = {}) {
    machine_ = pc::make_machine(host, false);
    v = std::make_unique<viewer::Viewer>(*machine_);
    args_ = {"VELORMI", argument, "VGA"};
    for (auto& o : options) args_.push_back(o);
    std::vector<char*> argv;
    for (auto& a : args_) argv.push_back(a.data());
    viewer::start_up(*v, static_cast<int>(argv.size()), argv.data());
    host.viewer = v.get();
  }
  // Runs one pass with the search string in mode 2 and returns how it ended (Enter or Esc).
  uint16_t pass(const std::string& search) {
    std::snprintf(v->prompt.search, sizeof v->prompt.search, "%s", search.c_str());
    std::string argument = args_[1];
    EXPECT_EQ(viewer::load_file_table(v->files, argument, v->collection.names), viewer::LoadResult::kLoaded);
    viewer::reset_pass(v->collection);
    run([&] { viewer::search_pass(*v); });
    return v->last_key;
  }
  // Runs `body`, catching the program's exit; returns the exit code, or -1 when it did not exit.
  template <typename Body>
  int run(Body body) {
    try {
      body();
    } catch (const pc::ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
  std::vector<std::string> shown_texts() const {
    std::vector<std::string> texts;
    for (const Shown& s : host.shown) texts.push_back(s.text);
    return texts;
  }

  TracingHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine_{nullptr, nullptr};
  std::unique_ptr<viewer::Viewer> v;
  std::vector<std::string> args_;
};

}  // namespace viewer_test
