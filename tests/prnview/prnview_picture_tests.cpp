// Pages as pictures: dots rounded outwards to whole pixels, and the PNG file read back.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/printout/printout.h"
#include "page_png.h"

namespace prnview {
namespace {

using printout::Bitmap;
using printout::Dot;
using printout::kUnitsPerInch;
using printout::Page;
using printout::Resolution;

Bitmap rasterize(const Page& page, int32_t dpi) { return printout::rasterize(page, Resolution{dpi, dpi}); }
bool ink_at(const Bitmap& b, int x, int y) { return b.ink_at(x, y); }

TEST(Rasterize, PageSizeAndDotCover_FollowTheResolution) {
  struct Case {
    int32_t dpi;
    int32_t width_px, height_px;
    int32_t dot_right_px, dot_bottom_px;  // the last pixel column and row an Epson dot at 0,0 covers
  };
  const Case cases[] = {
      // dpi  width  height  right  bottom
      {300,  2550,  3300,   2,     4},   // the dot is 2.5 x 4.17 pixels
      {120,  1020,  1320,   0,     1},   // one column, 1.67 rows
      {30,   255,   330,    0,     0},   // smaller than a pixel: still one pixel
  };
  Page page;
  page.dots.push_back(Dot{0, 0, kUnitsPerInch / 120, kUnitsPerInch / 72});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const Bitmap b = rasterize(page, c.dpi);
    ASSERT_EQ(b.width_px, c.width_px);
    ASSERT_EQ(b.height_px, c.height_px);
    EXPECT_TRUE(ink_at(b, c.dot_right_px, c.dot_bottom_px));
    EXPECT_FALSE(ink_at(b, c.dot_right_px + 1, 0));
    EXPECT_FALSE(ink_at(b, 0, c.dot_bottom_px + 1));
  }
}

TEST(WritePng, Picture_ReadsBackWithInkBlack) {
  Page page;
  page.dots.push_back(Dot{kUnitsPerInch, kUnitsPerInch / 2, kUnitsPerInch / 150, kUnitsPerInch / 150});
  const Bitmap b = rasterize(page, 150);
  const std::string path = std::string(KV_BINARY_DIR) + "/prnview_picture_test.png";
  std::string error;
  ASSERT_TRUE(write_png(b, path, &error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
  ASSERT_EQ(image.width, 1275u);
  ASSERT_EQ(image.height, 1650u);
  EXPECT_EQ(grey[75 * 1275 + 150], 0);    // the dot
  EXPECT_EQ(grey[75 * 1275 + 151], 255);  // paper beside it
  EXPECT_EQ(grey[0], 255);
  std::filesystem::remove(path);
}

TEST(WritePng, UnwritablePath_ReportsTheError) {
  std::string error;
  EXPECT_FALSE(write_png(rasterize(Page{}, 30), "/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace prnview
