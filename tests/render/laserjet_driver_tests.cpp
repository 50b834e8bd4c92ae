// The LaserJet driver's byte stream, its padding to whole bytes and the 8 x 8 bit transposition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/render/laserjet.h"
#include "render/printer_fake_host.h"
#include "render/strip_patterns.h"

namespace render {
namespace {

using render_test::PrinterFakeHost;
using Bytes = std::vector<uint8_t>;

using render_test::pixel;

LineStrip patterned_strip() { return render_test::patterned_strip(987654321u); }

void append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// The stream of a non-empty line, derived from the strip's pixels: 24 raster rows of the width rounded up to
// whole bytes, columns at and beyond `width` blank.
Bytes expected_line(const LineStrip& s, int width) {
  const int m = (width + 7) / 8;
  Bytes out;
  append(out, "\x1B*t150R\x1B&a7C\x1B*r1A");
  for (int row = 0; row < 24; ++row) {
    append(out, "\x1B*b" + std::to_string(m) + "W");
    for (int k = 0; k < m; ++k) {
      uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int col = 8 * k + bit;
        if (col < width && pixel(s, row, col)) byte |= static_cast<uint8_t>(0x80 >> bit);
      }
      out.push_back(byte);
    }
  }
  append(out, "\x1B*rB");
  return out;
}

class LaserJetDriver : public ::testing::Test {
 protected:
  PrinterState printer;
  PrinterFakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine = pc::make_machine(host, false);
};

TEST_F(LaserJetDriver, Stream_EachWidth_MatchesTheStripsRows) {
  const uint16_t widths[] = {1, 8, 9, 100, 1199, 1200};
  for (uint16_t width : widths) {
    SCOPED_TRACE(width);
    LineStrip strip = patterned_strip();
    const Bytes expected = expected_line(strip, width);
    host.printed.clear();
    laserjet_print_line(*machine, printer, strip, width);
    ASSERT_EQ(host.printed_bytes(), expected);
  }
}

TEST_F(LaserJetDriver, WidthZero_SendsOnlyTheBlankLineFeed) {
  LineStrip strip = patterned_strip();
  laserjet_print_line(*machine, printer, strip, 0);
  EXPECT_EQ(host.printed, "\x1B&a+120V");
}

TEST_F(LaserJetDriver, RowCounts_FollowTheRoundedWidth) {
  struct Case {
    uint16_t width;
    const char* row_command;  // every one of the 24 rows carries it
  };
  const Case cases[] = {
      // width  row command
      {8,       "\x1B*b1W"},
      {9,       "\x1B*b2W"},
      {100,     "\x1B*b13W"},
      {1200,    "\x1B*b150W"},
  };
  for (const Case& c : cases) {
    LineStrip strip = patterned_strip();
    host.printed.clear();
    laserjet_print_line(*machine, printer, strip, c.width);
    const std::string& sent = host.printed;
    size_t count = 0;
    for (size_t at = sent.find(c.row_command); at != std::string::npos; at = sent.find(c.row_command, at + 1)) ++count;
    EXPECT_EQ(count, 24u) << c.width;
  }
}

TEST_F(LaserJetDriver, TopLeftPixel_IsBit7OfTheFirstDataByte) {
  LineStrip strip;
  strip.bytes[0] = 0x80;
  laserjet_print_line(*machine, printer, strip, 9);
  const std::string header = "\x1B*t150R\x1B&a7C\x1B*r1A\x1B*b2W";
  ASSERT_GT(host.printed.size(), header.size() + 2);
  EXPECT_EQ(host.printed_bytes()[header.size()], 0x80);
  EXPECT_EQ(host.printed_bytes()[header.size() + 1], 0x00);
}

TEST(TransposeBlock, Bits_MoveFromColumnsToRows) {
  struct Case {
    int col, row;  // one ink pixel, column col of the block (byte col), row row (bit 7 - row)
  };
  const Case cases[] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}, {2, 5}, {5, 2}};
  for (const Case& c : cases) {
    uint8_t block[8] = {};
    block[c.col] = static_cast<uint8_t>(0x80 >> c.row);
    transpose_block(block);
    for (int j = 0; j < 8; ++j) {
      EXPECT_EQ(block[j], j == c.row ? 0x80 >> c.col : 0) << c.col << "," << c.row << " byte " << j;
    }
  }
}

TEST(TransposeBlock, TwiceOverAPattern_GivesItBack) {
  const uint8_t pattern[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  uint8_t block[8];
  std::copy(pattern, pattern + 8, block);
  transpose_block(block);
  EXPECT_EQ(block[0], 0x0F);  // the top row: bit 7 of each column, set in 89 AB CD EF
  EXPECT_EQ(block[7], 0xFF);  // the bottom row: bit 0, set in every column
  transpose_block(block);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 8), std::vector<uint8_t>(pattern, pattern + 8));
}

}  // namespace
}  // namespace render
