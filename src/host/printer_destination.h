// Where the bytes of the emulated PC's printer port go: a file, appended to, or "|command", whose standard input
// they are fed to. Each byte is handed on at once, so a byte the port accepted has reached the file or the pipe.
// A destination that cannot be opened, a failed write, or a command that has ended before its input was closed
// shows as a printer fault (time-out and I/O error bits), so the programs' own retry and Esc paths handle it;
// after a fault the next byte tries the destination afresh. The destination is opened at the first byte.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace host {

constexpr uint8_t kPrinterReady = 0x90;  // not busy, selected
constexpr uint8_t kPrinterFault = 0x09;  // time-out, I/O error

class PrinterDestination {
 public:
  explicit PrinterDestination(std::string destination) : destination_(std::move(destination)) {}
  ~PrinterDestination() { finish(); }
  PrinterDestination(const PrinterDestination&) = delete;
  PrinterDestination& operator=(const PrinterDestination&) = delete;

  // Sends one byte; returns the BIOS printer status byte.
  uint8_t send(uint8_t byte);
  // Closes the destination and, for a command, waits for it. Returns "" or a message saying what went wrong
  // (a command that failed, a destination that could not be opened or written), for the host to show.
  std::string finish();

  bool is_command() const { return !destination_.empty() && destination_[0] == '|'; }

 private:
  bool open();
  void drop();  // closes after a fault; a command is waited for
  void note_refusal(const char* what, int error);  // keeps the first reason a byte was refused

  std::string destination_;
  int fd_ = -1;
  pid_t child_ = -1;
  int child_status_ = 0;
  bool child_failed_ = false;       // a command failed or ended before its input was closed
  bool child_ended_early_ = false;  // ... namely ended before its input was closed
  std::string refused_;             // why the destination first refused a byte (open or write), "" if never
};

}  // namespace host
