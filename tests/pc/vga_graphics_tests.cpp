// The EGA/VGA board through its ports and the A000h window: latches, Set/Reset, Enable Set/Reset, Bit Mask,
// Map Mask, the logical functions, rotation, write mode 2 and the read modes.
#include <gtest/gtest.h>

#include "pc/fake_host.h"
#include "pc/machine.h"

namespace pc {
namespace {

struct VgaBoard : ::testing::Test {
  FakeHost host;
  std::unique_ptr<Machine, void (*)(Machine*)> m = make_machine(host, false);
  void SetUp() override { video_set_mode(*m, 0x12); }
  void gc(uint8_t index, uint8_t value) {
    port_out(*m, 0x3CE, index);
    port_out(*m, 0x3CF, value);
  }
  void seq(uint8_t index, uint8_t value) {
    port_out(*m, 0x3C4, index);
    port_out(*m, 0x3C5, value);
  }
  // Colour index of pixel `bit` (7 is the leftmost) of the byte at `offset`, read from the planes directly.
  uint8_t colour(uint16_t offset, int bit) const {
    uint8_t c = 0;
    for (int p = 0; p < 4; ++p) c |= ((m->vga.planes[offset] >> (8 * p + bit)) & 1) << p;
    return c;
  }
  void set_planes(uint16_t offset, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
    m->vga.planes[offset] = p0 | (p1 << 8) | (p2 << 16) | (static_cast<uint32_t>(p3) << 24);
  }
};

TEST_F(VgaBoard, SetResetWithBitMask_ReadThenWriteKeepsUnmaskedPixels) {
  set_planes(100, 0xFF, 0x00, 0xFF, 0x00);  // colour 5 everywhere
  gc(0, 14);
  gc(1, 0x0F);
  gc(8, 0x0F);
  mem_read(*m, 0xA000, 100);
  mem_write(*m, 0xA000, 100, 0x00);  // the written value is irrelevant under full Set/Reset
  for (int bit = 7; bit >= 4; --bit) EXPECT_EQ(colour(100, bit), 5) << bit;
  for (int bit = 3; bit >= 0; --bit) EXPECT_EQ(colour(100, bit), 14) << bit;
}

TEST_F(VgaBoard, WriteWithoutRead_UnmaskedPixelsComeFromLatches) {
  set_planes(0, 0x00, 0xFF, 0x00, 0x00);    // colour 2
  set_planes(1, 0xFF, 0xFF, 0xFF, 0xFF);    // colour 15
  mem_read(*m, 0xA000, 0);                  // latches hold address 0
  gc(0, 9);
  gc(1, 0x0F);
  gc(8, 0xF0);
  mem_write(*m, 0xA000, 1, 0);
  EXPECT_EQ(colour(1, 7), 9);
  EXPECT_EQ(colour(1, 0), 2);  // not 15: the latches, not the old byte, fill the masked-off pixels
}

TEST_F(VgaBoard, PartialEnableSetReset_OtherPlanesTakeCpuByte) {
  gc(0, 0x03);
  gc(1, 0x03);
  mem_read(*m, 0xA000, 7);
  mem_write(*m, 0xA000, 7, 0x80);  // planes 2 and 3 get the byte: only the leftmost pixel
  EXPECT_EQ(colour(7, 7), 0x0F);
  EXPECT_EQ(colour(7, 6), 0x03);
}

TEST_F(VgaBoard, MapMask_WritesOnlyEnabledPlanes) {
  set_planes(3, 0x00, 0x00, 0x00, 0xFF);
  seq(2, 0x01);
  mem_write(*m, 0xA000, 3, 0xFF);
  EXPECT_EQ(colour(3, 0), 0x09);
}

TEST_F(VgaBoard, LogicalFunctionsAndRotate) {
  struct Case {
    uint8_t rotate_reg;  // Data Rotate: function in bits 3-4, count in 0-2
    uint8_t old_plane0, cpu, want_plane0;
  };
  constexpr Case kCases[] = {
      {0x00, 0xF0, 0x3C, 0x3C},  // replace
      {0x08, 0xF0, 0x3C, 0x30},  // AND
      {0x10, 0xF0, 0x3C, 0xFC},  // OR
      {0x18, 0xF0, 0x3C, 0xCC},  // XOR
      {0x01, 0x00, 0x03, 0x81},  // rotate right by 1
  };
  for (const Case& c : kCases) {
    set_planes(9, c.old_plane0, 0, 0, 0);
    gc(3, c.rotate_reg);
    seq(2, 0x01);
    mem_read(*m, 0xA000, 9);
    mem_write(*m, 0xA000, 9, c.cpu);
    EXPECT_EQ(m->vga.planes[9] & 0xFF, c.want_plane0) << int(c.rotate_reg);
  }
}

TEST_F(VgaBoard, WriteMode2_ByteIsColour) {
  gc(5, 0x02);
  gc(8, 0x81);
  mem_read(*m, 0xA000, 20);
  mem_write(*m, 0xA000, 20, 0x0C);
  EXPECT_EQ(colour(20, 7), 12);
  EXPECT_EQ(colour(20, 0), 12);
  EXPECT_EQ(colour(20, 3), 0);
}

TEST_F(VgaBoard, ReadModes_PlaneSelectAndColourCompare) {
  set_planes(30, 0x11, 0x22, 0x44, 0x88);
  for (uint8_t p = 0; p < 4; ++p) {
    gc(4, p);
    EXPECT_EQ(mem_read(*m, 0xA000, 30), 0x11 << p);
  }
  set_planes(31, 0xF0, 0x00, 0xF0, 0x00);  // left four pixels colour 5
  gc(5, 0x08);
  gc(2, 5);
  gc(7, 0x0F);
  EXPECT_EQ(mem_read(*m, 0xA000, 31), 0xF0);
}

TEST(MemoryMap, WindowsFollowModeAndCards) {
  FakeHost host;
  auto colour = make_machine(host, false);
  mem_write(*colour, 0xA000, 0, 0xFF);  // text mode: nothing at A000h
  EXPECT_EQ(mem_read(*colour, 0xA000, 0), 0xFF);
  EXPECT_EQ(colour->vga.planes[0], 0u);
  EXPECT_EQ(mem_read(*colour, 0xB000, 0), 0xFF);  // no monochrome card
  mem_write(*colour, 0xB800, 0, 'A');
  EXPECT_EQ(mem_read(*colour, 0xB800, 0), 'A');
  EXPECT_EQ(mem_read(*colour, 0xB000, 0x8000), 'A');  // the same linear address

  auto mono = make_machine(host, true);
  mem_write(*mono, 0xB000, 0x10, 0x5A);
  EXPECT_EQ(mono->hercules.memory[0x10], 0x5A);
}

TEST(HerculesPorts, ConfigSwitchGuardsGraphicsAndPage1) {
  FakeHost host;
  auto m = make_machine(host, true);
  const uint32_t changes = host.mode_changes;
  port_out(*m, 0x3B8, 0x8A);  // graphics, page 1: both refused by the switch
  EXPECT_FALSE(in_graphics_mode(*m));
  EXPECT_EQ(m->hercules.mode & 0x80, 0);
  port_out(*m, 0x3BF, 0x03);
  port_out(*m, 0x3B8, 0x8A);
  EXPECT_TRUE(in_graphics_mode(*m));
  EXPECT_EQ(host.mode_changes, changes + 1);
  mem_write(*m, 0xB800, 0, 0x77);  // page 1 now answers at B800h
  EXPECT_EQ(m->hercules.memory[0x8000], 0x77);
}

}  // namespace
}  // namespace pc
