// The keyboard BIOS: the type-ahead buffer in the BIOS data area (16 words of ASCII and scan code between the
// buffer's start and limit, head and tail offsets; one slot stays free, so it holds 15 keys), fed by push_key
// as the keyboard interrupt would, and the services 00h, 01h and 02h over it.
#include "pc/bios_data.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint32_t kPollsPerTake = 10000;

uint16_t next_slot(const Machine& m, uint16_t slot) {
  slot = static_cast<uint16_t>(slot + 2);
  return slot >= bda_word(m, kBdaKeyBufferLimit) ? bda_word(m, kBdaKeyBufferStart) : slot;
}

bool peek_key(const Machine& m, Key* key) {
  const uint16_t head = bda_word(m, kBdaKeyHead);
  if (head == bda_word(m, kBdaKeyTail)) return false;
  if (key) *key = Key{bda_byte(m, head), bda_byte(m, static_cast<uint16_t>(head + 1))};
  return true;
}

}  // namespace

void push_key(Machine& m, Key key) {
  const uint16_t tail = bda_word(m, kBdaKeyTail);
  const uint16_t next = next_slot(m, tail);
  if (next == bda_word(m, kBdaKeyHead)) return;  // buffer full: the key is lost, as on the PC
  set_bda_byte(m, tail, key.ascii);
  set_bda_byte(m, static_cast<uint16_t>(tail + 1), key.scan);
  set_bda_word(m, kBdaKeyTail, next);
}

bool key_buffer_empty(const Machine& m) { return !peek_key(m, nullptr); }

bool key_waiting(Machine& m, Key* key) {
  m.host->look_for_key(m);
  return peek_key(m, key);
}

Key take_key(Machine& m) {
  Key key{};
  while (!peek_key(m, &key)) m.host->wait_for_key(m, kPollsPerTake);
  set_bda_word(m, kBdaKeyHead, next_slot(m, bda_word(m, kBdaKeyHead)));
  return key;
}

uint8_t shift_state(Machine& m) {
  m.host->look_for_key(m);
  return bda_byte(m, kBdaShiftState);
}

void set_shift_state(Machine& m, uint8_t bits) { set_bda_byte(m, kBdaShiftState, bits); }

bool wait_for_key(Machine& m, uint32_t polls, Key* key) {
  if (peek_key(m, key)) return true;
  if (polls == 0) return false;
  m.host->wait_for_key(m, polls);
  return peek_key(m, key);
}

}  // namespace pc
