// The terminal while the emulated PC is in a text mode: keys are read from standard input, in raw mode when it is
// a terminal (restored when the host ends); when standard input is not a terminal, bytes already there are read
// and a wait never blocks, so a run with its input redirected cannot hang.
#pragma once

#include <termios.h>

#include <cstdint>
#include <deque>

#include "pc/pc.h"

namespace host {

class Terminal {
 public:
  explicit Terminal(int fd = 0) : fd_(fd) {}
  ~Terminal() { restore(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // The next key within `timeout_ms` (a terminal) or at once (anything else); false when none came.
  bool read_key(int timeout_ms, pc::Key* key);
  void restore();  // leaves raw mode

 private:
  void enter_raw_mode();

  int fd_;
  bool checked_ = false;     // whether fd_ has been looked at
  bool is_terminal_ = false;
  bool raw_ = false;
  bool at_end_ = false;      // a redirected input has ended
  termios saved_{};
  std::deque<pc::Key> pending_;  // keys decoded from one read and not handed out yet
};

}  // namespace host
