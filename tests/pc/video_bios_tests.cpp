// The video BIOS: the BIOS data area after each mode, clearing and keeping memory, pages, VESA, and the screen
// picture in each kind of mode.
#include <gtest/gtest.h>

#include <array>

#include "pc/bios_data.h"
#include "pc/fake_host.h"
#include "pc/machine.h"

namespace pc {
namespace {

// Drives the BIOS video calls on a colour machine built over a fake host, then checks the state
// they leave and the picture drawn from it. A test sets a mode, puts pixels into the planes or the
// text and CGA window, and reads the colours back from a freshly taken picture. Each picture is a
// snapshot, so it is taken again after a change. The Hercules case builds its own monochrome
// machine, because the fixture's has no such card.
struct Bios : ::testing::Test {
  FakeHost host;
  std::unique_ptr<Machine, void (*)(Machine*)> m = make_machine(host, false);
  // Rows follow each other without padding, three bytes a pixel: (0, 2) in a 640-pixel picture
  // starts at byte 2 * 640 * 3 = 3840. The caller keeps x and y inside the picture.
  std::array<uint8_t, 3> rgb(const Picture& p, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * p.width_px + x) * 3;
    return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
  }
};

TEST_F(Bios, SetMode_BiosDataAreaAndPicture) {
  struct Case {
    uint8_t mode;
    uint16_t columns, width, height;
    bool graphics;
  };
  constexpr Case kCases[] = {
      {0x03, 80, 640, 400, false}, {0x06, 80, 640, 200, true},  {0x0F, 80, 640, 350, true},
      {0x10, 80, 640, 350, true},  {0x12, 80, 640, 480, true},  {0x74, 80, 640, 400, true},
      {0x70, 100, 800, 600, true}, {0x29, 100, 800, 600, true}, {0x0D, 40, 320, 200, true},
  };
  for (const Case& c : kCases) {
    // The host outlives the loop, so the count is taken afresh and each mode must add exactly one.
    const uint32_t changes = host.mode_changes;
    video_set_mode(*m, c.mode);
    EXPECT_EQ(host.mode_changes, changes + 1);
    const VideoState s = video_get_state(*m);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.columns, c.columns) << int(c.mode);
    EXPECT_EQ(s.page, 0);
    EXPECT_EQ(in_graphics_mode(*m), c.graphics) << int(c.mode);
    const Picture p = screen_picture(*m);
    EXPECT_EQ(p.width_px, c.width) << int(c.mode);
    EXPECT_EQ(p.height_px, c.height) << int(c.mode);
    EXPECT_EQ(p.rgb.size(), size_t{c.width} * c.height * 3);
  }
}

TEST_F(Bios, UnknownModeOrMonoWithoutCard_ChangesNothing) {
  video_set_mode(*m, 0x12);
  // A marker in the planes: a refused mode that still cleared memory would wipe it.
  m->vga.planes[5] = 0x12345678;
  video_set_mode(*m, 0x07);  // no monochrome card in a colour PC
  video_set_mode(*m, 0x44);
  EXPECT_EQ(video_get_state(*m).mode, 0x12);
  EXPECT_EQ(m->vga.planes[5], 0x12345678u);
}

TEST_F(Bios, SetMode_ClearsPlanesUnlessBit7) {
  video_set_mode(*m, 0x12);
  m->vga.planes[5] = 0xFFFFFFFF;
  // 92h is 12h with bit 7 set; the bit keeps memory and is not part of the mode reported back.
  video_set_mode(*m, 0x92);
  EXPECT_EQ(m->vga.planes[5], 0xFFFFFFFFu);
  EXPECT_EQ(video_get_state(*m).mode, 0x12);
  video_set_mode(*m, 0x12);
  EXPECT_EQ(m->vga.planes[5], 0u);
}

TEST_F(Bios, Picture_PlanarColoursThroughPalette) {
  video_set_mode(*m, 0x12);
  m->vga.planes[0] = 0x00808080u;         // pixel 0: planes 0, 1, 2 -> colour 7
  // Plane 0 is the lowest byte, so 80h in planes 1, 2 and 3 gives 2 + 4 + 8 = 14.
  m->vga.planes[1] = 0x80808000u;         // pixel 8: colour 14
  m->vga.planes[80 * 2] = 0x00008000u;    // pixel (0, 2): plane 1 only, colour 2
  m->vga.planes[80 * 3] = 0x00808000u;    // pixel (0, 3): colour 6, brown
  const Picture p = screen_picture(*m);
  EXPECT_EQ(rgb(p, 0, 0), (std::array<uint8_t, 3>{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(rgb(p, 8, 0), (std::array<uint8_t, 3>{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(rgb(p, 0, 2), (std::array<uint8_t, 3>{0x00, 0xAA, 0x00}));
  EXPECT_EQ(rgb(p, 0, 3), (std::array<uint8_t, 3>{0xAA, 0x55, 0x00}));
  EXPECT_EQ(rgb(p, 1, 0), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(Bios, Picture_Mode0FIsMonochrome) {
  video_set_mode(*m, 0x0F);
  // The same plane word is yellow in mode 12h; here it must come out white, and colour 1 grey.
  m->vga.planes[0] = 0x80808000u;  // colour 14
  m->vga.planes[1] = 0x00000080u;  // colour 1
  const Picture p = screen_picture(*m);
  EXPECT_EQ(rgb(p, 0, 0), (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(rgb(p, 8, 0), (std::array<uint8_t, 3>{0xAA, 0xAA, 0xAA}));
}

TEST_F(Bios, SelectPage_ShowsThatPage) {
  video_set_mode(*m, 0x10);
  // A page shows 80 * 350 = 28000 bytes, so page 1 can begin at 8000h without overlapping page 0.
  m->vga.planes[0x8000] = 0xFF;  // first byte of page 1, plane 0
  video_select_page(*m, 1);
  EXPECT_EQ(video_get_state(*m).page, 1);
  EXPECT_EQ(bda_word(*m, kBdaPageStart), 0x8000);
  const Picture p = screen_picture(*m);
  EXPECT_EQ(p.rgb[2], 0xAA);  // blue
  video_select_page(*m, 2);   // mode 10h has two pages
  EXPECT_EQ(video_get_state(*m).page, 1);
}

TEST_F(Bios, Vesa_102IsPlanar800x600) {
  EXPECT_EQ(vesa_set_mode(*m, 0x102), 0x004F);
  EXPECT_EQ(bda_word(*m, kBdaColumns), 100);
  const Picture p = screen_picture(*m);
  EXPECT_EQ(p.width_px, 800);
  EXPECT_EQ(p.height_px, 600);
  // The high byte of the result is the status: 00h for done, 01h for failed. The columns staying
  // at 100 show that the 800x600 mode is still in force.
  EXPECT_EQ(vesa_set_mode(*m, 0x105), 0x014F);
  EXPECT_EQ(bda_word(*m, kBdaColumns), 100);
}

TEST_F(Bios, Picture_HerculesInterleaveAndText) {
  FakeHost mono_host;
  auto mono = make_machine(mono_host, true);
  Picture text = screen_picture(*mono);
  EXPECT_EQ(text.width_px, 720);
  EXPECT_EQ(text.height_px, 350);
  mem_write(*mono, 0xB000, 0, 'A');  // cell 0, attribute 07h from the clear: a grey block
  text = screen_picture(*mono);
  EXPECT_EQ(text.rgb[(5 * 720 + 3) * 3], 0xAA);
  // Cells are 9 pixels wide, so x = 12 is the same spot in cell 1, which is still blank.
  EXPECT_EQ(text.rgb[(5 * 720 + 12) * 3], 0x00);

  // The switch must be opened before the mode port is written, or the graphics bit is refused.
  port_out(*mono, 0x3BF, 0x01);
  port_out(*mono, 0x3B8, 0x0A);
  const uint8_t crtc[12] = {0x38, 0x2D, 0x30, 0x08, 0x5A, 0x00, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  for (uint8_t r = 0; r < 12; ++r) {
    port_out(*mono, 0x3B4, r);
    port_out(*mono, 0x3B5, crtc[r]);
  }
  // Page 0 still holds the text screen's characters and attributes, which would show up as stray
  // pixels.
  for (uint32_t i = 0; i < 0x8000; ++i) mono->hercules.memory[i] = 0;
  mono->hercules.memory[1 * 0x2000 + 1 * 90 + 2] = 0x01;  // row 5 = bank 1, line 1; x = 23
  const Picture p = screen_picture(*mono);
  EXPECT_EQ(p.width_px, 720);
  for (int y = 0; y < p.height_px; ++y) {
    for (int x = 0; x < p.width_px; ++x) {
      // ASSERT stops at the first wrong pixel instead of reporting thousands.
      ASSERT_EQ(p.rgb[(y * 720 + x) * 3], (x == 23 && y == 5) ? 0xFF : 0x00) << x << "," << y;
    }
  }
}

TEST_F(Bios, Picture_ColourTextAndCga) {
  // A row is 80 cells of two bytes, so 160 + 1 is the attribute of the first cell in row 1, whose
  // top line is y = 16.
  mem_write(*m, 0xB800, 160 + 1, 0x1E);  // row 1, column 0: yellow on blue, a blank
  Picture p = screen_picture(*m);
  EXPECT_EQ(rgb(p, 0, 16), (std::array<uint8_t, 3>{0, 0, 0xAA}));
  video_set_mode(*m, 0x06);
  mem_write(*m, 0xB800, 0x2000, 0x80);  // line 1 is in the odd bank
  p = screen_picture(*m);
  EXPECT_EQ(rgb(p, 0, 1)[0], 0xFF);
  EXPECT_EQ(rgb(p, 0, 0)[0], 0x00);
}

}  // namespace
}  // namespace pc
