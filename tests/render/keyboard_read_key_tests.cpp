// read_key over the keyboard BIOS: the key codes, the time-out with the shift state, count 0 leaving the key.
#include <gtest/gtest.h>

#include "core/render/keyboard.h"
#include "pc/fake_host.h"

namespace render {
namespace {

// The machine is built over the host, so host is declared first: members are constructed in order
// and destroyed in reverse, which keeps the host alive until the machine is gone.
struct ReadKey : ::testing::Test {
  pc::FakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> m = pc::make_machine(host, false);
};

TEST_F(ReadKey, Codes_AsciiOrScanPlus256) {
  struct Case {
    uint8_t ascii, scan;
    uint16_t code;
  };
  constexpr Case kCases[] = {
      {0, 59, 315}, {0, 72, 328}, {0, 30, 286}, {0, 3, 0},  {27, 1, 27}, {'a', 0x1E, 97},
      {1, 0x1E, 1}, {13, 0x1C, 13}, {0, 0x53, 339}, {0xE0, 0x48, 0xE0},
  };
  // Reading with count 1 takes the key out, so each case starts with an empty buffer. A nonzero
  // ASCII byte is the code itself, even 0xE0; with ASCII 0 the code is 256 + scan, as in 256 + 59
  // = 315, except that scan 3 gives 0.
  for (const Case& c : kCases) {
    push_key(*m, {c.ascii, c.scan});
    EXPECT_EQ(read_key(*m, 1), c.code) << int(c.ascii) << "/" << int(c.scan);
  }
}

TEST_F(ReadKey, CountZero_LeavesKeyWaiting) {
  push_key(*m, {27, 1});
  EXPECT_EQ(read_key(*m, 0), 27);
  EXPECT_EQ(read_key(*m, 0), 27);
  EXPECT_EQ(read_key(*m, 1), 27);
  set_shift_state(*m, 0x00);
  EXPECT_EQ(read_key(*m, 0), 0xFF00);
  // Count 0 never enters the host's wait, whether or not a key is there.
  EXPECT_EQ(host.waits, 0u);
}

TEST_F(ReadKey, TimeOut_FF00PlusShiftState) {
  set_shift_state(*m, 0x0A);  // Alt and left Shift
  EXPECT_EQ(read_key(*m, 1), 0xFF0A);
  EXPECT_EQ(read_key(*m, 0), 0xFF0A);
  set_shift_state(*m, 0x40);  // Caps Lock
  EXPECT_EQ(read_key(*m, 32766), 0xFF40);
}

TEST_F(ReadKey, Count_WaitsCountTimesTenThousandPolls) {
  for (uint16_t count : {1, 999, 32766, 65535}) {
    read_key(*m, count);
    // The unsigned factor keeps the largest product, 65535 * 10000 = 655,350,000, in 32-bit
    // unsigned arithmetic.
    EXPECT_EQ(host.last_wait_polls, count * 10000u) << count;
  }
}

TEST_F(ReadKey, KeyTypedDuringWait_TakenOut) {
  host.typed.push_back({0, 0x50});  // Down
  EXPECT_EQ(read_key(*m, 999), 336);
  // Only the high byte matters here: 0xFF means no key was left, and the low byte is just the
  // shift state.
  EXPECT_EQ(read_key(*m, 0) >> 8, 0xFF);
}

}  // namespace
}  // namespace render
