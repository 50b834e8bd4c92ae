// A small program on the emulated PC for the host's end-to-end tests. It runs through host_main like the real
// programs. With no argument it sets VGA mode 12h, paints a white block at x 80-159, y 100-149 and a colour-4
// block at x 320-327, y 0-7, then prints each key it reads ("key SSAA shift XX", scan and ASCII in hex) until Esc,
// paints a colour-2 block at x 400-407, y 0-7, returns to text mode 3, prints "bye" and exits with code 0. Other first arguments:
//   ega           the same in EGA mode 10h (640 x 350)
//   keep          the same, but Esc does not end it (the host must stop it)
//   look          after each key, looks once without waiting and prints "seen SSAA" or "none"
//   text          reads keys in text mode (no graphics), printing them, until Esc
//   print TEXT    sends TEXT to the printer, printing each status byte, and exits with code 3
//   copy SRC DST  copies a file through the DOS file services, printing the results, and exits
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host_main.h"
#include "pc/pc.h"

namespace {

constexpr uint16_t kPlanes = 0xA000;
constexpr uint16_t kBytesPerRow = 80;
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint8_t kMapMask = 0x02;

void say(pc::Machine& m, const std::string& text) {
  uint32_t done = 0;
  pc::dos_write(m, pc::kStdout, text.data(), static_cast<uint32_t>(text.size()), &done);
}

// Fills whole bytes of rows with one colour, writing the planes that colour lights through the map mask.
void fill(pc::Machine& m, int x_byte, int bytes, int y, int rows, uint8_t colour) {
  pc::port_out(m, kSequencerIndex, kMapMask);
  pc::port_out(m, kSequencerIndex + 1, 0x0F);
  for (int r = y; r < y + rows; ++r)
    for (int b = x_byte; b < x_byte + bytes; ++b) pc::mem_write(m, kPlanes, static_cast<uint16_t>(r * kBytesPerRow + b), 0);
  pc::port_out(m, kSequencerIndex + 1, colour);
  for (int r = y; r < y + rows; ++r)
    for (int b = x_byte; b < x_byte + bytes; ++b)
      pc::mem_write(m, kPlanes, static_cast<uint16_t>(r * kBytesPerRow + b), 0xFF);
  pc::port_out(m, kSequencerIndex + 1, 0x0F);
}

std::string hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

pc::Key next_key(pc::Machine& m) {
  pc::Key key{};
  while (!pc::wait_for_key(m, 10000, &key)) {
  }
  return pc::take_key(m);
}

void echo_keys(pc::Machine& m, bool stop_on_esc, bool look) {
  for (;;) {
    pc::Key key = next_key(m);
    say(m, "key " + hex(key.scan, 2) + hex(key.ascii, 2) + " shift " + hex(pc::shift_state(m), 2) + "\n");
    if (look) {
      pc::Key seen{};
      say(m, pc::key_waiting(m, &seen) ? "seen " + hex(seen.scan, 2) + hex(seen.ascii, 2) + "\n" : "none\n");
    }
    if (key.ascii == 0x1B && stop_on_esc) return;
  }
}

void copy_file(pc::Machine& m, const char* from, const char* to) {
  uint16_t in = 0, out = 0;
  uint16_t r = pc::dos_open(m, from, 0, &in);
  say(m, "open " + std::to_string(r) + "\n");
  if (r != 0) pc::dos_exit(m, 1);
  static char buffer[65536];
  uint32_t got = 0, put = 0;
  pc::dos_read(m, in, buffer, sizeof buffer, &got);
  pc::dos_close(m, in);
  r = pc::dos_create(m, to, &out);
  say(m, "create " + std::to_string(r) + "\n");
  if (r != 0) pc::dos_exit(m, 1);
  pc::dos_write(m, out, buffer, got, &put);
  say(m, "wrote " + std::to_string(put) + "\n");
  say(m, "close " + std::to_string(pc::dos_close(m, out)) + "\n");
  pc::FoundFile found{};
  r = pc::dos_find_first(m, to, 0x23, &found);
  say(m, "find " + std::to_string(r) + " size " + std::to_string(found.size) + "\n");
  pc::dos_exit(m, 0);
}

void key_echo(pc::Machine& m, int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "copy" && argc > 3) copy_file(m, argv[2], argv[3]);
  if (what == "print" && argc > 2) {
    for (const char* p = argv[2]; *p != '\0'; ++p)
      say(m, "status " + hex(pc::printer_print_char(m, static_cast<uint8_t>(*p)), 2) + "\n");
    pc::dos_exit(m, 3);
  }
  if (what == "text") {
    echo_keys(m, true, false);
    pc::dos_exit(m, 0);
  }
  say(m, "ready mode " + hex(pc::video_get_state(m).mode, 2) + "\n");
  pc::video_set_mode(m, what == "ega" ? 0x10 : 0x12);
  fill(m, 10, 10, 100, 50, 15);
  fill(m, 40, 1, 0, 8, 4);
  echo_keys(m, what != "keep", what == "look");
  fill(m, 50, 1, 0, 8, 2);  // drawn after the last wait: only the final screenshot can show it
  pc::video_set_mode(m, 0x03);
  say(m, "bye\n");
  pc::dos_exit(m, 0);
}

}  // namespace

int main(int argc, char** argv) { return host::host_main(argc, argv, key_echo); }
