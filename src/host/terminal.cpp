// The terminal in text mode (see terminal.h).
#include "host/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/ending_signals.h"
#include "host/terminal_keys.h"

namespace host {

void Terminal::enter_raw_mode() {
  if (tcgetattr(fd_, &saved_) != 0) return;
  // Registered before the mode changes, so a signal just after the change already finds the saved
  // settings.
  restore_terminal_on_signal(fd_, saved_);
  termios raw = saved_;
  // Bytes one by one without echo; signals and output processing stay as the user has them.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // Without ICRNL Enter arrives as 0x0D, distinct from Ctrl-J; without IXON Ctrl-S and Ctrl-Q come
  // through as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
  if (!raw_) forget_terminal_on_signal();
}

void Terminal::restore() {
  if (!raw_) return;
  // Settings go back before the signal registration is dropped, so no moment is left uncovered.
  tcsetattr(fd_, TCSANOW, &saved_);
  forget_terminal_on_signal();
  raw_ = false;
}

bool Terminal::read_key(int timeout_ms, pc::Key* key) {
  if (!checked_) {
    checked_ = true;
    is_terminal_ = isatty(fd_) == 1;
    if (is_terminal_) enter_raw_mode();
  }
  // One read may decode to several keys; the queue is emptied before the input is polled again.
  if (pending_.empty() && !at_end_) {
    pollfd p{fd_, POLLIN, 0};
    int ready;
    do {
      // Input that is no terminal, such as a pipe, is never waited for.
      ready = poll(&p, 1, is_terminal_ ? timeout_ms : 0);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0) {
      uint8_t bytes[64];
      ssize_t n = read(fd_, bytes, sizeof bytes);
      if (n > 0) {
        for (const pc::Key& k : decode_terminal_bytes(bytes, static_cast<size_t>(n))) pending_.push_back(k);
      } else if (n == 0 || (p.revents & (POLLHUP | POLLERR)) != 0) {
        // Stops later polling.
        at_end_ = true;
      }
    }
  }
  if (pending_.empty()) return false;
  *key = pending_.front();
  pending_.pop_front();
  return true;
}

}  // namespace host
