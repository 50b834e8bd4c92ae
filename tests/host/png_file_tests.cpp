/*
 * Checks that a picture written as PNG reads back unchanged, and that a picture or path that
 * cannot be used is refused.
 */
#include "host/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_folder.h"

namespace {

TEST(PngFile, Picture_RoundTrips) {
  host_test::TestFolder folder;
  pc::Picture p;
  p.width_px = 5;
  p.height_px = 3;
  // The bytes wrap at 256 (16 * 17 = 272 gives 16), yet all 45 differ, so a misplaced one shows.
  for (int i = 0; i < 5 * 3 * 3; ++i) p.rgb.push_back(static_cast<uint8_t>(i * 17));
  ASSERT_TRUE(host::write_png("shot.png", p));
  pc::Picture back;
  ASSERT_TRUE(host::read_png("shot.png", &back));
  EXPECT_EQ(back.width_px, 5);
  EXPECT_EQ(back.height_px, 3);
  EXPECT_EQ(back.rgb, p.rgb);
}

TEST(PngFile, BadPictureOrPlace_IsRefused_AndLeavesNoFile) {
  host_test::TestFolder folder;
  pc::Picture empty;
  EXPECT_FALSE(host::write_png("empty.png", empty));
  pc::Picture short_rgb;
  short_rgb.width_px = 2;
  short_rgb.height_px = 2;
  short_rgb.rgb.assign(5, 0);
  EXPECT_FALSE(host::write_png("short.png", short_rgb));
  // Now 2 * 2 * 3 = 12 bytes fit the size, leaving the folder as the only reason to refuse.
  short_rgb.rgb.assign(12, 0);
  EXPECT_FALSE(host::write_png("no/such/folder.png", short_rgb));
  EXPECT_FALSE(std::filesystem::exists("empty.png"));
  EXPECT_FALSE(std::filesystem::exists("short.png"));
}

}  // namespace
