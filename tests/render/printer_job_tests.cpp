// The editor's per-line step: the Esc check before a line and the automatic page feed across jobs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render/keyboard.h"
#include "core/render/printer.h"
#include "render/printer_display_fixture.h"

namespace render {
namespace {

constexpr char kBlankLine[] = "\x1B&a+120V";  // what the LaserJet driver sends for an empty line

class PrintJob : public render_test::PrinterDisplay {
 protected:
  void SetUp() override {
    PrinterDisplay::SetUp();
    printer.laserjet_selected = printer.print_mode = printer.page_pending = true;
  }

  // Prints `lines` empty lines, all expected to go on.
  void print_lines(int lines) {
    for (int i = 0; i < lines; ++i) ASSERT_TRUE(print_line(*display, printer, 0)) << i;
  }

  // The 1-based line numbers before which a form feed came, counting lines by the driver's blank-line command.
  std::vector<int> form_feeds_before() const {
    std::vector<int> before;
    const std::string s = sent();
    int line = 0;
    for (size_t i = 0; i < s.size();) {
      if (s.compare(i, sizeof kBlankLine - 1, kBlankLine) == 0) {
        ++line;
        i += sizeof kBlankLine - 1;
      } else {
        if (s[i] == '\f') before.push_back(line + 1);
        ++i;
      }
    }
    return before;
  }
};

TEST_F(PrintJob, FirstJobOfTheRun_FeedsBeforeLines61And122) {
  print_lines(130);
  EXPECT_EQ(form_feeds_before(), (std::vector<int>{61, 122}));
}

TEST_F(PrintJob, CounterCarriesOverToTheNextJob) {
  print_lines(40);
  print_lines(40);  // a second job without an eject between
  EXPECT_EQ(form_feeds_before(), (std::vector<int>{61}));
}

TEST_F(PrintJob, AfterAnEject_TheNextFeedComesBeforeThe61stLine) {
  print_lines(10);
  host.typed = {render_test::key_of('e')};
  after_print_prompt(*display, printer, status);
  printer.laserjet_selected = printer.print_mode = true;
  print_lines(70);
  // The eject comes after line 10; the new job's 61st line is line 71 of the stream.
  EXPECT_EQ(form_feeds_before(), (std::vector<int>{11, 71}));
}

TEST_F(PrintJob, EscWaiting_EndsTheJobBeforeTheLineAndTakesTheKey) {
  pc::push_key(*machine, render_test::kEscKey);
  const uint16_t counter = printer.page_line_counter;
  EXPECT_FALSE(print_line(*display, printer, 0));
  EXPECT_TRUE(host.printed.empty());
  EXPECT_EQ(printer.page_line_counter, counter);
  EXPECT_EQ(read_key(*machine, 0) >> 8, 0xFF);  // nothing left waiting
}

TEST_F(PrintJob, OtherKeyWaiting_DoesNotStopTheJob) {
  pc::push_key(*machine, render_test::key_of('x'));
  EXPECT_TRUE(print_line(*display, printer, 0));
  EXPECT_EQ(sent(), kBlankLine);
}

TEST_F(PrintJob, SelectedDriver_PrintsTheLine) {
  struct Case {
    bool epson;
    const char* starts_with;
  };
  const Case cases[] = {
      // epson  stream starts with
      {true,    "\x18\x1B" "8\x1BL"},  // the run's first Epson line: reset, then graphics
      {false,   "\x1B*t150R"},
  };
  for (const Case& c : cases) {
    PrinterState p;
    p.epson_selected = c.epson;
    p.laserjet_selected = !c.epson;
    host.printed.clear();
    display->strip.bytes[0] = 0x80;
    EXPECT_TRUE(print_line(*display, p, 10));
    EXPECT_EQ(sent().rfind(c.starts_with, 0), 0u) << c.epson;
  }
}

}  // namespace
}  // namespace render
