// The byte channel under the printer destination: a file, appended to (a FIFO or a device too), or "|command",
// whose standard input the bytes are fed to. Each byte is handed on at once, so a byte the port accepted has
// reached the file or the pipe. Nothing here blocks for longer than the printer time-out: a FIFO without a reader
// and a command that has stopped reading are a printer that does not answer, so the byte comes back with the
// time-out bit and the programs' own fault prompt runs; the next try of the byte waits again.
// A destination that cannot be opened, a failed write, or a command that ended before its input was closed is a
// fault too (time-out and I/O error bits), and the next byte tries the destination afresh.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace host {

constexpr uint8_t kPrinterReady = 0x90;     // not busy, selected
constexpr uint8_t kPrinterFault = 0x09;     // time-out, I/O error
constexpr uint8_t kPrinterNoAnswer = 0x11;  // selected, time-out: the destination took nothing in time

struct PrinterTimes {
  int time_out_ms = 2000;   // how long a byte waits for a destination that does not take it
  int end_wait_ms = 15000;  // how long a command may take to end once its input is closed
};

class PrinterChannel {
 public:
  explicit PrinterChannel(std::string destination, PrinterTimes times = {})
      : destination_(std::move(destination)), times_(times) {}
  ~PrinterChannel() { finish(); }
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // Sends one byte; returns the BIOS printer status byte.
  uint8_t send(uint8_t byte);
  // Closes the channel and, for a command, waits for it to end: a command that has not ended end_wait_ms after
  // its input was closed (time_out_ms, when it had already stopped taking bytes) is stopped. Returns "" or why the channel
  // failed: it could not be opened or written, or the command failed, ended early, or had to be stopped.
  std::string finish();

  bool is_command() const { return !destination_.empty() && destination_[0] == '|'; }
  const std::string& destination() const { return destination_; }
  uint64_t bytes_taken() const { return bytes_taken_; }

 private:
  bool open(int64_t deadline_ms);
  bool spawn();
  void drop();  // closes after a fault; a command is waited for
  void note_refusal(const char* what, int error);  // keeps the first reason a byte was refused
  int wait_for_child(int64_t grace_ms);            // the child's wait status, stopping it after `grace_ms`

  std::string destination_;
  PrinterTimes times_;
  int fd_ = -1;
  pid_t child_ = -1;
  int child_status_ = 0;
  bool child_failed_ = false;       // a command failed or ended before its input was closed
  bool child_ended_early_ = false;  // ... namely ended before its input was closed
  bool child_stopped_ = false;      // ... namely had to be stopped at the end
  bool stalled_ = false;            // a byte waited the whole time-out
  uint64_t bytes_taken_ = 0;
  std::string refused_;             // why the destination first refused a byte, "" if never
};

}  // namespace host
