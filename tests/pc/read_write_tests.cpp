// The one-instruction read-modify-write of video memory against a read followed by a write of the value read:
// under every Graphics Controller and Sequencer setting, the planes and the latches end the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "pc/fake_host.h"
#include "pc/machine.h"

namespace pc {
namespace {

TEST(ReadWrite, EveryRegisterSetting_SameAsReadThenWrite) {
  FakeHost host;
  auto fast = make_machine(host, false);
  auto slow = make_machine(host, false);
  video_set_mode(*fast, 0x12);
  video_set_mode(*slow, 0x12);
  std::mt19937 rng(5);
  for (uint32_t& p : fast->vga.planes) p = static_cast<uint32_t>(rng());
  std::memcpy(slow->vga.planes, fast->vga.planes, sizeof fast->vga.planes);
  for (int round = 0; round < 20000; ++round) {
    // Now and then a register takes a new value: mostly the values a blit uses, sometimes any value.
    const uint8_t gc_index = static_cast<uint8_t>(rng() % 9);
    const uint8_t value = rng() % 2 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(rng() % 2 ? 0x0F : 0);
    const uint8_t map_mask = static_cast<uint8_t>(rng() % 2 ? 0x0F : value);
    for (Machine* m : {fast.get(), slow.get()}) {
      port_out(*m, 0x3CE, gc_index);
      port_out(*m, 0x3CF, gc_index == 6 ? 0x05 : value);  // Misc stays graphics at A000h
      if (round % 7 == 0) {
        port_out(*m, 0x3C4, 2);
        port_out(*m, 0x3C5, map_mask);
      }
    }
    const auto offset = static_cast<uint16_t>(rng());
    mem_read_write(*fast, 0xA000, offset);
    mem_write(*slow, 0xA000, offset, mem_read(*slow, 0xA000, offset));
    ASSERT_EQ(fast->vga.planes[offset], slow->vga.planes[offset]) << "round " << round;
    ASSERT_EQ(fast->vga.latch, slow->vga.latch) << "round " << round;
  }
  EXPECT_EQ(std::memcmp(fast->vga.planes, slow->vga.planes, sizeof fast->vga.planes), 0);
}

// A run of read-then-writes against the same bytes touched one by one, also where the run wraps at the end of
// the segment.
TEST(ReadWrite, Run_SameAsOneByOne) {
  FakeHost host;
  auto fast = make_machine(host, false);
  auto slow = make_machine(host, false);
  video_set_mode(*fast, 0x12);
  video_set_mode(*slow, 0x12);
  std::mt19937 rng(8);
  for (uint32_t& p : fast->vga.planes) p = static_cast<uint32_t>(rng());
  std::memcpy(slow->vga.planes, fast->vga.planes, sizeof fast->vga.planes);
  for (int round = 0; round < 3000; ++round) {
    const uint8_t gc_index = static_cast<uint8_t>(rng() % 9);
    const uint8_t value = rng() % 2 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(rng() % 2 ? 0x0F : 0xFF);
    const uint8_t map_mask = static_cast<uint8_t>(rng() % 3 ? 0x0F : rng());
    for (Machine* m : {fast.get(), slow.get()}) {
      port_out(*m, 0x3CE, gc_index);
      port_out(*m, 0x3CF, gc_index == 6 ? 0x05 : value);
      port_out(*m, 0x3C4, 2);
      port_out(*m, 0x3C5, map_mask);
    }
    const auto offset = static_cast<uint16_t>(round % 10 == 0 ? 0xFFF0 + rng() % 16 : rng());
    const auto count = static_cast<uint16_t>(rng() % 120);
    mem_read_write_run(*fast, 0xA000, offset, count);
    for (uint16_t k = 0; k < count; ++k) mem_read_write(*slow, 0xA000, static_cast<uint16_t>(offset + k));
    ASSERT_EQ(std::memcmp(fast->vga.planes, slow->vga.planes, sizeof fast->vga.planes), 0) << "round " << round;
    ASSERT_EQ(fast->vga.latch, slow->vga.latch) << "round " << round;
  }
}

TEST(ReadWrite, PlainMemory_KeepsItsByte) {
  FakeHost host;
  auto m = make_machine(host, false);
  mem_write(*m, 0x0040, 0x0084, 0x5A);
  mem_read_write(*m, 0x0040, 0x0084);
  mem_read_write_run(*m, 0x0040, 0x0080, 8);
  EXPECT_EQ(mem_read(*m, 0x0040, 0x0084), 0x5A);
}

}  // namespace
}  // namespace pc
