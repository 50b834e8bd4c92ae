// The emulated PC's host on Linux: pc::HostPort over a key script or a person (window or terminal), host files,
// the printer destination, standard output and screenshots. Where keys come from in a wait:
//   a key script, when one was given (Esc for every wait after its end, then the run is stopped);
//   otherwise the window while the PC shows a graphics mode, or the terminal while it shows a text mode;
//   headless and without a script, a graphics mode gets the script-end answer at once (Esc), so it ends.
// Keys pressed in the window are taken whatever the source, and closing the window types Esc.
#pragma once

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/dos_names.h"
#include "host/host_files.h"
#include "host/key_script.h"
#include "host/options.h"
#include "host/printer_destination.h"
#include "host/script_player.h"
#include "host/terminal.h"
#include "host/window.h"
#include "pc/host_port.h"
#include "pc/pc.h"

namespace host {

class LinuxHost : public pc::HostPort {
 public:
  // `window` may be null (headless). `diagnostics` is where the host's own messages go (standard error).
  LinuxHost(const HostOptions& options, std::vector<ScriptEvent> script, std::unique_ptr<Window> window,
            int stdout_fd = 1, int stdin_fd = 0);
  ~LinuxHost() override;

  void wait_for_key(pc::Machine& m, uint32_t polls) override;
  void look_for_key(pc::Machine& m) override;
  uint8_t printer_byte(uint8_t byte) override;
  void write_stdout(const void* data, size_t count) override;
  uint16_t file_open(const char* dos_name, uint8_t access, pc::HostFile** file) override;
  uint16_t file_create(const char* dos_name, pc::HostFile** file) override;
  uint16_t file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done) override;
  uint16_t file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done) override;
  uint16_t file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) override;
  uint16_t file_close(pc::HostFile* file) override;
  uint16_t file_find(const char* dos_name, uint32_t* size) override;
  void mode_changing(pc::Machine& m) override;
  void mode_changed(pc::Machine& m) override;

  // The end of the run: the screenshot of a program that ended in a graphics mode, the files still open (closed
  // as DOS closes them at exit when `normal_end`, else thrown away), the printer destination closed. Returns the
  // messages for the user, one per line, or "".
  std::string finish(pc::Machine& m, bool normal_end);

  // Why the last open or create of a file failed (empty fields when none did), for the host's line after the
  // program's own message when it ends on a file error.
  const FileFailure& last_file_failure() const { return last_failure_; }

 private:
  using Clock = std::chrono::steady_clock;

  ScriptSink sink(pc::Machine& m);
  void shoot(pc::Machine& m, const std::string& file);
  void remember_graphics(pc::Machine& m);
  void repaint(pc::Machine& m);
  bool take_window_input(pc::Machine& m, int timeout_ms);  // true when a key went into the buffer
  void write_screenshot();
  void warn(const std::string& message);

  HostOptions options_;
  bool scripted_;
  ScriptPlayer player_;
  Terminal terminal_;
  PrinterDestination printer_;
  std::unique_ptr<Window> window_;
  int stdout_fd_;
  pc::Picture last_graphics_;            // the last graphics screen seen, for --screenshot
  Clock::time_point next_repaint_{};
  Clock::time_point next_snapshot_{};
  bool screenshot_written_ = false;
  HostNames names_;                      // the file named on the command line, linked to the program's name
  FileFailure last_failure_;
  std::set<pc::HostFile*> open_files_;
  std::string messages_;                 // warnings gathered for the end of the run
};

}  // namespace host
