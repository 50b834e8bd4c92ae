// Round trip: lines drawn into the strip, printed by each driver through the emulated printer port, captured and
// read back by prnview, give every ink pixel of the strip as one dot at the place that printer puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/render/epson.h"
#include "core/render/laserjet.h"
#include "core/render/text_layout.h"
#include "pc/fake_host.h"
#include "core/printout/printout.h"

namespace {

using Position = std::pair<int32_t, int32_t>;  // x, y in prnview units

constexpr int32_t kUnit = printout::kUnitsPerInch;

struct DrawnLine {
  const char* text;  // glyph codes of the Roman font; empty for an empty line
};
const DrawnLine kLines[] = {{"Printed \x0B Epson \x0C HPLaser"}, {""}, {"jgq|_ 0123456789 WM"}};

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    display = std::make_unique<render::Display>();
    display->machine = machine.get();
    render::build_glyph_tables(display->glyphs);
  }

  // Draws a line into the strip and returns its width; `ink` gets its pixels as (column, row).
  uint16_t draw(const char* text, std::vector<Position>* ink) {
    display->strip = render::LineStrip{};
    const uint16_t width = render::layout_glyphs(*display, reinterpret_cast<const uint8_t*>(text),
                                                 render::kNoCursor, render::Font::kRoman, false);
    for (int row = 0; row < render::kLineHeightPx; ++row) {
      for (int col = 0; col < width; ++col) {
        if ((display->strip.bytes[(row / 8) * render::kStripStride + col] >> (7 - row % 8)) & 1) {
          ink->push_back({col, row});
        }
      }
    }
    return width;
  }

  std::vector<Position> read_back(printout::Dot* first) {
    std::ostringstream warnings;
    const auto pages = printout::read_stream(reinterpret_cast<const uint8_t*>(host.printed.data()),
                                            host.printed.size(), printout::Dialect::kAuto, warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(pages.size(), 1u);
    std::vector<Position> dots;
    if (pages.empty()) return dots;
    for (const printout::Dot& d : pages[0].dots) dots.push_back({d.x, d.y});
    if (!pages[0].dots.empty()) *first = pages[0].dots[0];
    std::sort(dots.begin(), dots.end());
    return dots;
  }

  pc::FakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine = pc::make_machine(host, false);
  std::unique_ptr<render::Display> display;
};

TEST_F(RoundTrip, Epson_EveryInkPixelIsADotOnTheInterleavedGrid) {
  render::PrinterState printer;
  std::vector<Position> expected;
  int32_t line_y = 0;
  for (const DrawnLine& line : kLines) {
    std::vector<Position> ink;
    const uint16_t width = draw(line.text, &ink);
    for (const auto& [col, row] : ink) {
      // Rows 0-15 in the first pass, 16-23 in the second, 24/216 inch lower; odd rows 1/216 inch below the even.
      const int32_t pass = row / 16, odd = row % 2, pin = (row % 16) / 2;
      expected.push_back({(96 + col) * (kUnit / 120),
                          line_y + pass * 24 * (kUnit / 216) + odd * (kUnit / 216) + pin * (kUnit / 72)});
    }
    ASSERT_EQ(render::epson_print_line(*machine, printer, display->strip, width), 0);
    line_y += kUnit / 6;
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_GT(expected.size(), 200u);
  printout::Dot first;
  EXPECT_EQ(read_back(&first), expected);
  EXPECT_EQ(first.w, kUnit / 120);
  EXPECT_EQ(first.h, kUnit / 72);
}

TEST_F(RoundTrip, LaserJet_EveryInkPixelIsADotAt150DotsPerInch) {
  render::PrinterState printer;
  std::vector<Position> expected;
  const int32_t left = kUnit / 4 + 7 * kUnit / 10;  // the logical page's edge, then seven 1/10-inch columns
  int32_t line_y = kUnit / 2;                        // the top margin
  for (const DrawnLine& line : kLines) {
    std::vector<Position> ink;
    const uint16_t width = draw(line.text, &ink);
    for (const auto& [col, row] : ink) expected.push_back({left + col * (kUnit / 150), line_y + row * (kUnit / 150)});
    render::laserjet_print_line(*machine, printer, display->strip, width);
    line_y += width == 0 ? kUnit / 6 : render::kLineHeightPx * (kUnit / 150);
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_GT(expected.size(), 200u);
  printout::Dot first;
  EXPECT_EQ(read_back(&first), expected);
  EXPECT_EQ(first.w, kUnit / 150);
  EXPECT_EQ(first.h, kUnit / 150);
}

}  // namespace
