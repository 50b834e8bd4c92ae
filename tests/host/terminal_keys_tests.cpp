/*
 * Checks how raw terminal input, escape sequences included, is decoded into PC keys. keys_of()
 * writes the decoded keys as hex words with the scan code first, so a whole sequence compares as
 * one string.
 */
#include "host/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string keys_of(const std::string& bytes) {
  std::string out;
  char buf[8];
  for (const pc::Key& k :
       host::decode_terminal_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
    std::snprintf(buf, sizeof buf, "%s%04X", out.empty() ? "" : " ", k.scan << 8 | k.ascii);
    out += buf;
  }
  return out;
}

// A lone ESC byte is the Esc key, but ESC and "[" with nothing behind them give no key.
TEST(TerminalKeys, TerminalBytes_BecomePcKeys) {
  const struct {
    const char* bytes;
    const char* keys;
  } cases[] = {
      {"aZ",              "1E61 2C5A"},
      {"\r",              "1C0D"},
      {"\n",              "1C0D"},
      {"\x7f",            "0E08"},  // DEL from the Backspace key
      {"\x1b",            "011B"},
      {"\x1b\x1b",        "011B 011B"},
      {"\x1b[A\x1b[B",    "4800 5000"},
      {"\x1b[C\x1b[D",    "4D00 4B00"},
      {"\x1bOA",          "4800"},
      {"\x1b[H\x1b[F",    "4700 4F00"},
      {"\x1b[1~\x1b[4~",  "4700 4F00"},
      {"\x1b[2~\x1b[3~",  "5200 5300"},
      {"\x1b[5~\x1b[6~",  "4900 5100"},
      {"\x1bOP\x1bOS",    "3B00 3E00"},
      {"\x1b[15~\x1b[21~", "3F00 4400"},
      {"\x1b[[A",         "3B00"},
      {"\x1b[Z",          "0F00"},
      {"\x1b" "a",        "1E00"},
      {"\x1b[1;5Cx",      "2D78"},  // unknown sequence dropped, the key after it kept
      {"\x1b[",           ""},
  };
  // The label skips the first byte, which is mostly ESC and would disturb the terminal showing the
  // failure.
  for (const auto& c : cases) EXPECT_EQ(keys_of(c.bytes), c.keys) << c.bytes + 1;
}

}  // namespace
