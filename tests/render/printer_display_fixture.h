// A machine in VGA mode 12h with a Display on it, for the printer prompts and the job steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/render/display.h"
#include "core/render/printer.h"
#include "render/printer_fake_host.h"

namespace render_test {

class PrinterDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::video_set_mode(*machine, 0x12);
    display = std::make_unique<render::Display>();
    display->machine = machine.get();
    display->adapter_class = 6;
    display->screen_width_px = 640;
    display->screen_height_px = 480;
    display->right_edge_px = 640;
    render::build_glyph_tables(display->glyphs);
  }

  // The printer stream so far as text.
  std::string sent() const { return host.printed; }

  PrinterFakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine = pc::make_machine(host, false);
  std::unique_ptr<render::Display> display;  // large: kept off the stack
  render::PrinterState printer;
  render::StatusLine status{456, 15, 1};
};

}  // namespace render_test
