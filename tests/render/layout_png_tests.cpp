// tamilconv --png run as a user runs it: the picture's size, and its pixels against the line strip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/render/text_layout.h"
#include "host/png_file.h"
#include "host/test_folder.h"

namespace render {
namespace {

const std::string kTamilconv = std::string(KV_BINARY_DIR) + "/tools/tamilconv/tamilconv";

// Runs tamilconv --png on the given input file contents in a folder of its own, removed afterwards; returns its
// exit code.
int run_png(const std::string& input, const std::string& options, pc::Picture* picture) {
  const host_test::TestFolder folder;
  const std::string in = folder.path() + "/in.txt", out = folder.path() + "/out.png";
  std::ofstream(in, std::ios::binary) << input;
  const int rc = std::system((kTamilconv + " --png " + out + " " + options + " " + in + " 2>/dev/null").c_str());
  if (rc == 0 && !host::read_png(out, picture)) return -1;
  return rc;
}

bool black(const pc::Picture& p, int x, int y) { return p.rgb[(static_cast<size_t>(y) * p.width_px + x) * 3] == 0; }

TEST(LayoutPng, naan_is47ColumnsBy24Rows) {
  pc::Picture p;
  ASSERT_EQ(run_png("naan\n", "", &p), 0);
  EXPECT_EQ(p.width_px, 47);
  EXPECT_EQ(p.height_px, 24);
}

TEST(LayoutPng, linesStackAsWideAsTheWidest_inkBlackAsTheStripHasIt) {
  pc::Picture p;
  ASSERT_EQ(run_png("naan\r\n\\etRoman and naan\n", "", &p), 0);
  Display d;
  build_glyph_tables(d.glyphs);
  const uint16_t wide = layout_text_line(d, reinterpret_cast<const uint8_t*>("\\etRoman and naan"), kNoCursor, true);
  ASSERT_EQ(p.width_px, wide);
  ASSERT_EQ(p.height_px, 48);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < wide; ++x) {
      const bool ink = (d.strip.bytes[(y / 8) * kStripStride + x] & (0x80 >> (y % 8))) != 0;
      ASSERT_EQ(black(p, x, 24 + y), ink) << x << "," << y;
    }
  for (int x = 47; x < wide; ++x) ASSERT_FALSE(black(p, x, 10)) << x;  // right of the short line: paper
}

TEST(LayoutPng, scale_enlargesEveryPixel) {
  pc::Picture one, three;
  ASSERT_EQ(run_png("naan\n", "", &one), 0);
  ASSERT_EQ(run_png("naan\n", "--scale=3", &three), 0);
  ASSERT_EQ(three.width_px, 3 * 47);
  ASSERT_EQ(three.height_px, 3 * 24);
  for (int y = 0; y < three.height_px; ++y)
    for (int x = 0; x < three.width_px; ++x) ASSERT_EQ(black(three, x, y), black(one, x / 3, y / 3));
}

TEST(LayoutPng, noLines_orAMissingFile_failWithoutAPicture) {
  pc::Picture p;
  EXPECT_NE(run_png("", "", &p), 0);
  EXPECT_NE(run_png("naan\n", "/no/such/file", &p), 0);
}

}  // namespace
}  // namespace render
