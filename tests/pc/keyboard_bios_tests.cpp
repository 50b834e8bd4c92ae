// The keyboard BIOS: type-ahead order, the 15-key limit, waiting and looking through the host, shift state.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/fake_host.h"

namespace pc {
namespace {

struct KeyboardBios : ::testing::Test {
  FakeHost host;
  // Must follow host, because the machine is built on it and is destroyed before it.
  std::unique_ptr<Machine, void (*)(Machine*)> m = make_machine(host, false);
};

TEST_F(KeyboardBios, KeyWaiting_LeavesKeyInBuffer_TakeKeyRemovesInOrder) {
  push_key(*m, {'a', 0x1E});
  push_key(*m, {0, 0x3B});
  Key k{};
  ASSERT_TRUE(key_waiting(*m, &k));
  EXPECT_EQ(k.ascii, 'a');
  ASSERT_TRUE(key_waiting(*m, &k));
  EXPECT_EQ(k.ascii, 'a');
  // Two looks returned the same key, and it is still the first one taken: looking does not use it
  // up.
  EXPECT_EQ(take_key(*m).scan, 0x1E);
  const Key f1 = take_key(*m);
  // A function key has no character, so ascii is 0 and only the scan code identifies it.
  EXPECT_EQ(f1.ascii, 0);
  EXPECT_EQ(f1.scan, 0x3B);
  EXPECT_FALSE(key_waiting(*m, &k));
}

TEST_F(KeyboardBios, PushKey_FullBuffer_DropsKeysBeyondFifteen) {
  for (uint8_t i = 0; i < 20; ++i) push_key(*m, {static_cast<uint8_t>('a' + i), i});
  std::string got;
  Key k{};
  while (key_waiting(*m, &k)) got.push_back(static_cast<char>(take_key(*m).ascii));
  // 'a' + 14 is 'o', the fifteenth key. The five pushed after it are lost, and the older ones are
  // not overwritten.
  EXPECT_EQ(got, "abcdefghijklmno");
  // The buffer wraps around correctly after being emptied.
  for (uint8_t i = 0; i < 10; ++i) push_key(*m, {static_cast<uint8_t>('A' + i), i});
  got.clear();
  while (key_waiting(*m, &k)) got.push_back(static_cast<char>(take_key(*m).ascii));
  EXPECT_EQ(got, "ABCDEFGHIJ");
}

TEST_F(KeyboardBios, BufferLivesInBiosDataArea) {
  push_key(*m, {'x', 0x2D});
  // Head and tail are offsets within segment 0x40. The first key goes to 0x1E, character first and
  // scan code after it, so the tail moves on by two bytes to 0x20 while the head stays.
  EXPECT_EQ(mem_read(*m, 0x40, 0x1A), 0x1E);  // head
  EXPECT_EQ(mem_read(*m, 0x40, 0x1C), 0x20);  // tail moved one word
  EXPECT_EQ(mem_read(*m, 0x40, 0x1E), 'x');
  EXPECT_EQ(mem_read(*m, 0x40, 0x1F), 0x2D);
}

TEST_F(KeyboardBios, WaitForKey_AsksHostWithPollCount) {
  Key k{};
  // The fake host has no key to give, so the wait ends with false instead of blocking, and the
  // poll count must arrive there unchanged.
  EXPECT_FALSE(wait_for_key(*m, 30000, &k));
  EXPECT_EQ(host.waits, 1u);
  EXPECT_EQ(host.last_wait_polls, 30000u);
  host.typed.push_back({13, 0x1C});
  ASSERT_TRUE(wait_for_key(*m, 10000, &k));
  EXPECT_EQ(k.ascii, 13);
  EXPECT_TRUE(key_waiting(*m, &k));  // still there
}

TEST_F(KeyboardBios, WaitForKey_KeyAlreadyWaiting_DoesNotWait) {
  push_key(*m, {27, 0x01});
  Key k{};
  EXPECT_TRUE(wait_for_key(*m, 10000, &k));
  // A key in the buffer has to be returned without asking the host, or a program would pause with
  // input already there.
  EXPECT_EQ(host.waits, 0u);
}

TEST_F(KeyboardBios, KeyWaiting_LooksThroughHost) {
  host.ahead.push_back({27, 0x01});
  Key k{};
  // The buffer is empty at this point, so the key can only come from the host's look, which must
  // not count as a wait.
  ASSERT_TRUE(key_waiting(*m, &k));
  EXPECT_EQ(k.ascii, 27);
  EXPECT_EQ(host.waits, 0u);
}

TEST_F(KeyboardBios, TakeKey_EmptyBuffer_WaitsUntilTyped) {
  host.typed.push_back({'q', 0x10});
  EXPECT_EQ(take_key(*m).ascii, 'q');
  // Only a lower bound, because how often take_key asks the host before a key arrives is left
  // open.
  EXPECT_GE(host.waits, 1u);
}

TEST_F(KeyboardBios, ShiftState_ReadsByteAt0417) {
  set_shift_state(*m, 0x24);
  EXPECT_EQ(shift_state(*m), 0x24);
  // Segment 0x40 starts at 0x400, so offset 0x17 is address 0x417, where programs that read memory
  // directly find the same byte.
  EXPECT_EQ(mem_read(*m, 0x40, 0x17), 0x24);
}

}  // namespace
}  // namespace pc
