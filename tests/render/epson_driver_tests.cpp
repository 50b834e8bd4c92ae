// The Epson driver's byte stream, its one-time start sequence, its Esc check and the row interleave.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/render/epson.h"
#include "core/render/keyboard.h"
#include "render/printer_fake_host.h"
#include "render/strip_patterns.h"

namespace render {
namespace {

using render_test::PrinterFakeHost;
using Bytes = std::vector<uint8_t>;

using render_test::pixel;

// A strip with an irregular pattern in all four bands: band 3's ink must not reach the paper.
LineStrip patterned_strip() { return render_test::patterned_strip(12345u); }

// The stream of one line, derived from the strip's pixels: sweep k prints rows 16*(k/2) + k%2 + 2*pin on pins
// 0 to 7 (bit 7 the top pin); rows below 23 are blank.
Bytes expected_line(const LineStrip& s, int width) {
  const int c = width + 96;
  const uint8_t feeds[] = {1, 23, 1, 11};
  Bytes out;
  for (int sweep = 0; sweep < 4; ++sweep) {
    out.insert(out.end(), {0x1B, 0x4C, static_cast<uint8_t>(c % 256), static_cast<uint8_t>(c / 256)});
    out.insert(out.end(), 96, 0x00);
    for (int col = 0; col < width; ++col) {
      uint8_t byte = 0;
      for (int pin = 0; pin < 8; ++pin) {
        const int row = 16 * (sweep / 2) + sweep % 2 + 2 * pin;
        if (row < 24 && pixel(s, row, col)) byte |= static_cast<uint8_t>(0x80 >> pin);
      }
      out.push_back(byte);
    }
    out.insert(out.end(), {0x0D, 0x1B, 0x4A, feeds[sweep]});
  }
  return out;
}

class EpsonDriver : public ::testing::Test {
 protected:
  PrinterFakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine = pc::make_machine(host, false);
  PrinterState printer;
};

TEST_F(EpsonDriver, Stream_EachWidth_MatchesTheStripsRowsAndCounts) {
  struct Case {
    uint16_t width;
    uint8_t n_low, n_high;
  };
  const Case cases[] = {
      // width  nL     nH
      {0,       0x60,  0x00},
      {1,       0x61,  0x00},
      {8,       0x68,  0x00},
      {9,       0x69,  0x00},
      {100,     0xC4,  0x00},
      {1200,    0x10,  0x05},
  };
  printer.epson_start = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    LineStrip strip = patterned_strip();
    const Bytes expected = expected_line(strip, c.width);
    host.printed.clear();
    EXPECT_EQ(epson_print_line(*machine, printer, strip, c.width), 0);
    ASSERT_EQ(host.printed_bytes(), expected);
    EXPECT_EQ(host.printed_bytes()[2], c.n_low);
    EXPECT_EQ(host.printed_bytes()[3], c.n_high);
  }
}

TEST_F(EpsonDriver, StartSequence_FirstLineOfTheRunOnly) {
  LineStrip strip;
  epson_print_line(*machine, printer, strip, 0);
  const size_t first_line = host.printed.size();
  epson_print_line(*machine, printer, strip, 0);
  ASSERT_GE(host.printed.size(), 3u);
  EXPECT_EQ(host.printed.substr(0, 3), "\x18\x1B" "8");
  EXPECT_EQ(first_line - 3, host.printed.size() - first_line);  // the second line is the bare line
  EXPECT_EQ(host.printed[first_line], 0x1B);
  EXPECT_FALSE(printer.epson_start);
}

TEST_F(EpsonDriver, EscWaiting_PrintsNothingAndLeavesTheKey) {
  printer.epson_start = false;
  pc::push_key(*machine, render_test::kEscKey);
  LineStrip strip = patterned_strip();
  EXPECT_EQ(epson_print_line(*machine, printer, strip, 100), 27);
  EXPECT_TRUE(host.printed.empty());
  EXPECT_EQ(read_key(*machine, 0), 27);
}

TEST_F(EpsonDriver, SinglePixel_LandsInItsSweepAndPin) {
  struct Case {
    int row;
    int sweep;     // 0 and 1 the first pass, 2 and 3 the second
    uint8_t byte;  // the column's byte in that sweep
  };
  const Case cases[] = {
      // row  sweep  byte
      {0,     0,     0x80},
      {1,     1,     0x80},
      {14,    0,     0x01},
      {15,    1,     0x01},
      {16,    2,     0x80},
      {17,    3,     0x80},
      {23,    3,     0x10},
  };
  printer.epson_start = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    LineStrip strip;
    strip.bytes[(c.row / 8) * kStripStride] = static_cast<uint8_t>(0x80 >> (c.row % 8));
    host.printed.clear();
    epson_print_line(*machine, printer, strip, 1);
    const size_t sweep_bytes = 4 + 96 + 1 + 4;
    ASSERT_EQ(host.printed.size(), 4 * sweep_bytes);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(host.printed_bytes()[s * sweep_bytes + 100], s == c.sweep ? c.byte : 0) << "sweep " << s;
    }
  }
}

TEST(InterleaveRows, Bits_GoToEvenAndOddRowBytes) {
  struct Case {
    uint8_t a, b;          // before
    uint8_t even, odd;     // a and b after
  };
  const Case cases[] = {
      // a     b      even   odd
      {0x80,  0x00,  0x80,  0x00},  // a7: top row, even
      {0x40,  0x00,  0x00,  0x80},  // a6: second row, odd
      {0x02,  0x00,  0x10,  0x00},  // a1
      {0x01,  0x00,  0x00,  0x10},  // a0
      {0x00,  0x80,  0x08,  0x00},  // b7
      {0x00,  0x40,  0x00,  0x08},  // b6
      {0x00,  0x02,  0x01,  0x00},  // b1
      {0x00,  0x01,  0x00,  0x01},  // b0
      {0xAA,  0x55,  0xF0,  0x0F},
      {0xFF,  0xFF,  0xFF,  0xFF},
  };
  for (const Case& c : cases) {
    uint8_t a = c.a, b = c.b;
    interleave_rows(a, b);
    EXPECT_EQ(a, c.even) << std::hex << int(c.a) << " " << int(c.b);
    EXPECT_EQ(b, c.odd) << std::hex << int(c.a) << " " << int(c.b);
  }
}

}  // namespace
}  // namespace render
