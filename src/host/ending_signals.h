// What must happen when a signal ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT): the terminal is given back
// its saved settings and the temporary files of saves still being written are removed, so that the old files
// stay whole and nothing of ours is left beside them. One handler does both and then ends the process by the
// same signal, as if nobody had caught it. A handler cannot be given any state, so this is the one place the
// host keeps state outside its objects; everything the handler touches is a plain fixed-size array.
#pragma once

#include <signal.h>
#include <termios.h>

namespace host {

// Installs the handler for the ending signals (once; later calls do nothing).
void install_ending_signal_handler();

// The terminal to give back its settings when a signal ends the process; -1 for none.
void restore_terminal_on_signal(int fd, const termios& saved);
void forget_terminal_on_signal();

// A temporary file to remove when a signal ends the process. Returns a slot for forget_temporary, or -1 when
// every slot is taken (the file is then not removed by a signal).
int remember_temporary(const char* path);
void forget_temporary(int slot);

// Blocks the ending signals while an object lives, around steps that must not stop half-way: on this thread
// they wait, and a handler running on another thread waits for the step to end.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked();
  ~EndingSignalsBlocked();
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

}  // namespace host
