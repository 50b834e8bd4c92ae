// The slant of a line strip: where each pair of rows of each band goes, and the columns added.
#include <gtest/gtest.h>

#include <vector>

#include "viewer/slant.h"

namespace {

constexpr uint16_t kCols = 40;

TEST(Slant, FullColumn_LeansOneColumnPerTwoRows) {
  // One column of ink at column 5 in all three bands.
  std::vector<uint8_t> strip(3 * kCols, 0);
  for (int b = 0; b < 3; ++b) strip[b * kCols + 5] = 0xFF;
  EXPECT_EQ(viewer::slant(strip.data(), 6, 3, kCols, kCols), 11);
  // Bottom band (2): rows 6-7 stay at 5, rows 4-5 at 6, rows 2-3 at 7, rows 0-1 at 8. Bands above add 4 and 8.
  for (int b = 0; b < 3; ++b) {
    int base = 5 + 4 * (2 - b);
    std::vector<uint8_t> expected(kCols, 0);
    expected[base] = 0x03;
    expected[base + 1] = 0x0C;
    expected[base + 2] = 0x30;
    expected[base + 3] = 0xC0;
    EXPECT_EQ(std::vector<uint8_t>(strip.begin() + b * kCols, strip.begin() + (b + 1) * kCols), expected)
        << "band " << b;
  }
}

TEST(Slant, EmptyLineAndStripEdge) {
  std::vector<uint8_t> strip(3 * kCols, 0xAA);
  std::vector<uint8_t> before = strip;
  EXPECT_EQ(viewer::slant(strip.data(), 0, 3, kCols, kCols), 0);
  EXPECT_EQ(strip, before);
  // A line reaching the strip's last column: nothing is written past it (the next band's first bytes).
  std::vector<uint8_t> wide(3 * kCols + 8, 0);
  for (int b = 0; b < 3; ++b) wide[b * kCols + kCols - 1] = 0xFF;
  wide[3 * kCols] = 0x5A;
  viewer::slant(wide.data(), kCols, 3, kCols, kCols);
  EXPECT_EQ(wide[3 * kCols], 0x5A);
  EXPECT_EQ(wide[2 * kCols + kCols - 1], 0x03);  // the bottom pair of the last band stays
  EXPECT_EQ(wide[kCols], 0);                     // band 1's first column: the top band's ink never wrapped in
}

}  // namespace
