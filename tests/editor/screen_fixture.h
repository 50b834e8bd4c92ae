// An editor on an emulated VGA screen (640 x 480, R = 9) with a fake host, for the screen and command tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/render/glyph_tables.h"
#include "editor/editor_state.h"
#include "editor/help_pages.h"
#include "editor/screen.h"
#include "pc/fake_host.h"
#include "pc/pc.h"

namespace editor_test {

constexpr uint8_t kVgaGraphicsMode = 0x12;
constexpr uint8_t kVgaClass = 6;

// The fake host with faults to order: a read, a create or a write that fails.
struct TestHost : pc::FakeHost {
  bool fail_read = false;
  bool fail_create = false;
  bool fail_write = false;
  uint32_t hold_ahead_looks = 0;  // the keys typed ahead are seen only from this look on
  void look_for_key(pc::Machine& m) override {
    if (looks + 1 < hold_ahead_looks) {
      ++looks;
      return;
    }
    FakeHost::look_for_key(m);
  }
  uint16_t file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done) override {
    if (fail_read) return pc::kDosAccessDenied;
    return FakeHost::file_read(file, buffer, count, done);
  }
  uint16_t file_create(const char* dos_name, pc::HostFile** file) override {
    if (fail_create) return pc::kDosPathNotFound;
    return FakeHost::file_create(dos_name, file);
  }
  uint16_t file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done) override {
    if (!fail_write) return FakeHost::file_write(file, buffer, count, done);
    file->writable = false;  // like the host: a failed write leaves the old file as it was
    *done = count / 2;
    return 0;
  }
};

struct ScreenFixture {
  TestHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine = pc::make_machine(host, false);
  std::unique_ptr<editor::Editor> editor = std::make_unique<editor::Editor>();

  explicit ScreenFixture(const std::string& text = "") {
    editor::Editor& e = *editor;
    pc::video_set_mode(*machine, kVgaGraphicsMode);
    e.display.machine = machine.get();
    editor::load_help_text(e);
    e.display.adapter_class = kVgaClass;
    e.display.screen_width_px = 640;
    e.display.screen_height_px = 480;
    render::build_glyph_tables(e.display.glyphs);
    editor::draw_screen_frame(e);
    editor::Document& d = *e.document;
    std::memcpy(d.bytes, text.data(), text.size());
    d.length = static_cast<uint16_t>(text.size());
    editor::rebuild_line_table(d);
    editor::redraw_lines(e, 0, d.last_entry);
  }

  editor::Editor& e() { return *editor; }
  editor::Document& doc() { return *editor->document; }

  // The palette index of a screen pixel (the picture is RGB in the standard 16 colours).
  int colour_at(int x, int y) const {
    const pc::Picture p = pc::screen_picture(*machine);
    const uint8_t* rgb = &p.rgb[(static_cast<size_t>(y) * p.width_px + x) * 3];
    static constexpr uint8_t kPalette[16][3] = {
        {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
        {170, 85, 0},    {170, 170, 170}, {85, 85, 85},    {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
        {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
    for (int c = 0; c < 16; ++c) {
      if (std::memcmp(rgb, kPalette[c], 3) == 0) return c;
    }
    return -1;
  }

  // Pixels of colour `colour` in a rectangle.
  int count(int colour, int x, int y, int w, int h) const {
    const pc::Picture p = pc::screen_picture(*machine);
    int n = 0;
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) {
        const uint8_t* rgb = &p.rgb[(static_cast<size_t>(row) * p.width_px + col) * 3];
        if (colour_rgb_equal(rgb, colour)) ++n;
      }
    }
    return n;
  }

  bool colour_rgb_equal(const uint8_t* rgb, int colour) const {
    const int lo = (colour & 8) ? 85 : 0;
    const int r = ((colour & 4) ? 170 : 0) + lo;
    const int g = (colour == 6) ? 85 : ((colour & 2) ? 170 : 0) + lo;
    const int b = ((colour & 1) ? 170 : 0) + lo;
    return rgb[0] == r && rgb[1] == g && rgb[2] == b;
  }
};

}  // namespace editor_test
