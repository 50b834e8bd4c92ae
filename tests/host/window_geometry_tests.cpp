/*
 * Checks how a picture's pixel size becomes a window size, and which whole-number scale fits a
 * given area.
 */
#include <gtest/gtest.h>

#include "host/window.h"

namespace {

TEST(WindowGeometry, Pictures_AreShownAtTheMonitorShape) {
  const struct {
    int w, h, scale;
    int expect_w, expect_h;
  } cases[] = {
      {640, 350, 1, 640, 480},    // EGA: 4:3 as on a monitor
      {640, 350, 2, 1280, 960},
      {640, 480, 1, 640, 480},
      {640, 480, 3, 1920, 1440},
      {800, 600, 1, 800, 600},
      {720, 347, 1, 720, 540},    // Hercules
      {640, 400, 2, 1280, 960},
      {960, 350, 1, 960, 720},
      {640, 350, 0, 640, 480},    // no scale counts as 1
  };
  // In each row the height follows from the width alone: 720 wide gives 720 * 3 / 4 = 540,
  // whatever the picture's line count.
  for (const auto& c : cases) {
    host::WindowGeometry g = host::window_geometry(c.w, c.h, c.scale);
    EXPECT_EQ(g.width_px, c.expect_w) << c.w << "x" << c.h << " scale " << c.scale;
    EXPECT_EQ(g.height_px, c.expect_h) << c.w << "x" << c.h << " scale " << c.scale;
  }
}

TEST(WindowGeometry, FittingScale_IsTheLargestThatFits) {
  // The shown shape decides: scale 3 needs 1920 x 1440, too tall here, although 3 * 350 lines
  // would just fit in 1050.
  EXPECT_EQ(host::fitting_scale(640, 350, 1920, 1050), 2);
  EXPECT_EQ(host::fitting_scale(640, 480, 1920, 1440), 3);
  EXPECT_EQ(host::fitting_scale(800, 600, 1024, 768), 1);
  EXPECT_EQ(host::fitting_scale(800, 600, 100, 100), 1);
}

}  // namespace
