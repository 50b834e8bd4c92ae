// A line drawn with draw_text_line in mode 12h, saved as a screenshot, has the pixels tamilconv --png draws for
// that line: the screen path and the converter share one layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/render/draw.h"
#include "host/png_file.h"
#include "host/test_folder.h"
#include "render/screen_probe.h"

namespace render {
namespace {

// Colour numbers handed to draw_text_line as foreground and background; the comparison further
// down is made on the RGB bytes the PNG files hold.
constexpr uint8_t kBlack = 0, kWhite = 15;
constexpr int kY = 120;

TEST(DisplayScreenshot, DrawnLine_MatchesTamilconvPng) {
  const std::string line = "vaazhaip pazham \\etand Roman\\bt naan";
  const host_test::TestFolder folder;
  const std::string in = folder.path() + "/line.txt", converted = folder.path() + "/converted.png",
                    shot = folder.path() + "/shot.png";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before tamilconv opens it.
  std::ofstream(in, std::ios::binary) << line << "\r\n";
  const std::string tamilconv = std::string(KV_BINARY_DIR) + "/tools/tamilconv/tamilconv";
  ASSERT_EQ(std::system((tamilconv + " --png " + converted + " " + in).c_str()), 0);
  pc::Picture expected;
  ASSERT_TRUE(host::read_png(converted, &expected));
  ASSERT_EQ(expected.height_px, 24);

  ScreenFixture s(false);
  build_glyph_tables(s.d.glyphs);
  s.d.right_edge_px = s.d.screen_width_px;
  s.fill_screen(kWhite);
  // The text starts at column 0, so the returned end column can be compared directly with the
  // width of the converted picture.
  const uint16_t end = draw_text_line(s.d, line.c_str(), 0, kY, kBlack, kWhite, 255, true);
  ASSERT_EQ(end, expected.width_px);
  ASSERT_TRUE(host::write_png(shot, pc::screen_picture(*s.m)));
  pc::Picture screenshot;
  ASSERT_TRUE(host::read_png(shot, &screenshot));
  ASSERT_EQ(screenshot.width_px, 640);

  int ink = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < expected.width_px; ++x) {
      const uint8_t* want = &expected.rgb[(static_cast<size_t>(y) * expected.width_px + x) * 3];
      // The screenshot is the whole screen, so its rows are shifted by kY and use its own width of
      // 640; a pixel takes 3 bytes in both pictures.
      const uint8_t* got = &screenshot.rgb[(static_cast<size_t>(kY + y) * screenshot.width_px + x) * 3];
      ink += want[0] == 0;
      ASSERT_EQ(got[0], want[0]) << x << "," << y;
      ASSERT_EQ(got[1], want[1]) << x << "," << y;
      ASSERT_EQ(got[2], want[2]) << x << "," << y;
    }
  }
  // Two blank pictures would also match, so a minimum of black pixels is demanded.
  EXPECT_GT(ink, 200);
}

}  // namespace
}  // namespace render
