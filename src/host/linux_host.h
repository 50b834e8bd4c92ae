// The emulated PC's host on Linux: pc::HostPort over a key script or a person (window or terminal), host files,
// the printer destination, standard output and screenshots. Where keys come from in a wait:
//   a key script, when one was given (Esc for every wait after its end, then the run is stopped);
//   otherwise the window while the PC shows a graphics mode, or the terminal while it shows a text mode;
//   headless and without a script, a graphics mode gets the script-end answer at once (Esc), so it ends.
// Keys pressed in the window are taken whatever the source, one into the BIOS buffer at a time with the shift
// state they were pressed with. Closing the window: a program that enabled the close button learns of it and
// gets Esc for its waits until it acknowledges it (so every prompt it is in gives way to its own way out);
// one that never enabled it gets Esc for every wait. The window's title is the program's name, and what the
// program sets after a dash; the clipboard is the desktop's, in the program's text form (desktop_text.h).
#pragma once

#include <chrono>
#include <deque>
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

// Thrown when a graphics screen is set up for a person and there is no window to show it in; host_main turns
// it into a message and kExitNoWindow, before the program has touched any file.
struct WindowNeeded {
  std::string why;
};
constexpr int kExitNoWindow = 69;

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
  uint16_t file_read_at(pc::HostFile* file, uint64_t position, void* buffer, uint32_t count,
                        uint32_t* done) override;
  uint16_t file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done) override;
  uint16_t file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) override;
  uint16_t file_close(pc::HostFile* file) override;
  uint16_t file_find(const char* dos_name, uint32_t* size) override;
  void mode_changing(pc::Machine& m) override;
  void mode_changed(pc::Machine& m) override;
  void window_title(const char* title) override;
  bool clipboard_put(const uint8_t* text, uint32_t size) override;
  bool clipboard_take(std::vector<uint8_t>* text) override;

  // The name the window's title begins with.
  void set_program_name(const std::string& name);
  // A person runs the program and no window could be opened (`why`): the first graphics screen ends the run.
  void need_window(const std::string& why) { window_needed_ = why; }

  // The end of the run: the screenshot of a program that ended in a graphics mode, the files still open (closed
  // as DOS closes them at exit when `normal_end`, else thrown away), the printer destination closed. Returns the
  // messages for the user, one per line, or "".
  std::string finish(pc::Machine& m, bool normal_end);
  // After finish: the printer destination failed (could not be opened or written, the command or CUPS failed).
  bool printer_failed() const { return printer_failed_; }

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
  bool feed_window_key(pc::Machine& m);                    // the next key pressed into an empty buffer
  bool answer_close(pc::Machine& m);                       // true when a wait is answered for the close button
  void write_screenshot();
  void warn(const std::string& message);
  void warn_unsaved(const FileFailure& failure);  // a save that failed, with the host path and the reason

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
  std::deque<WindowKey> window_keys_;    // keys pressed in the window, not yet in the BIOS buffer
  uint8_t desktop_shift_state_ = 0;      // the modifiers held, as last reported by the window
  bool close_without_program_ = false;   // closed, and the program never enabled the close button
  uint32_t close_escapes_ = 0;           // Esc answers given for the close button since it was pressed
  std::string program_name_;
  std::string window_needed_;            // why there is no window, when a person needs one
  std::string messages_;                 // warnings gathered for the end of the run
  bool printer_failed_ = false;
};

}  // namespace host
