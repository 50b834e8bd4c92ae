// read_key over the emulated PC's keyboard BIOS. The poll loop itself runs in pc::wait_for_key, where the host
// paces it (and types scripted keys); a count of 0 is a single look.
#include "core/render/keyboard.h"

#include "pc/pc.h"

namespace render {
namespace {

constexpr uint8_t kCtrl2Scan = 3;

}  // namespace

uint16_t key_code(uint8_t ascii, uint8_t scan) {
  if (ascii != 0) return ascii;
  return scan == kCtrl2Scan ? 0 : static_cast<uint16_t>(256 + scan);
}

uint16_t read_key(pc::Machine& m, uint16_t count) {
  pc::Key key{};
  if (count == 0) {
    if (pc::key_waiting(m, &key)) return key_code(key.ascii, key.scan);
    return static_cast<uint16_t>(kTimeOutHigh | pc::shift_state(m));
  }
  if (pc::wait_for_key(m, count * kPollsPerCount, &key)) {
    key = pc::take_key(m);
    return key_code(key.ascii, key.scan);
  }
  return static_cast<uint16_t>(kTimeOutHigh | pc::shift_state(m));
}

}  // namespace render
