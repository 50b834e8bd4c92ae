// The Linux host (see linux_host.h).
#include "host/linux_host.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/desktop_text.h"
#include "host/host_files.h"
#include "host/png_file.h"
#include "host/replacing_file.h"

namespace host {
namespace {

constexpr uint32_t kPollsPerSecond = 10000;
constexpr pc::Key kEscKey{0x1B, 0x01};
constexpr int kSnapshotIntervalMs = 100;
// Esc answers for one press of the close button: enough to leave any prompt; a program that still waits after
// them gets the person's keys again.
constexpr uint32_t kMaxCloseEscapes = 100;

int polls_to_ms(uint32_t polls) {
  uint64_t ms = (static_cast<uint64_t>(polls) * 1000 + kPollsPerSecond - 1) / kPollsPerSecond;
  return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
}

// The steady clock read to the kernel's tick: the same clock as Clock (CLOCK_MONOTONIC), without the cost of
// reading its hardware counter.
std::chrono::steady_clock::time_point coarse_now() {
  timespec t{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) != 0) return std::chrono::steady_clock::now();
  return std::chrono::steady_clock::time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
}

// The printer destination the options chose; a CUPS job is titled by the program's name.
PrinterSetup printer_setup(const HostOptions& o) {
  PrinterSetup setup;
  setup.lpt1 = o.lpt1;
  setup.to_queue = o.to_queue;
  setup.queue = o.queue;
  setup.a4 = o.a4;
  if (!o.program_argv.empty() && o.program_argv[0] != nullptr) {
    const std::string name = o.program_argv[0];
    setup.title = name.substr(name.rfind('/') + 1);
  }
  return setup;
}

}  // namespace

LinuxHost::LinuxHost(const HostOptions& options, std::vector<ScriptEvent> script, std::unique_ptr<Window> window,
                     int stdout_fd, int stdin_fd)
    : options_(options),
      scripted_(options.has_keys),
      player_(std::move(script)),
      terminal_(stdin_fd),
      printer_(printer_setup(options)),
      window_(std::move(window)),
      stdout_fd_(stdout_fd) {
  // The programs take their file from the first word; a list file ("@LIST") names it too.
  if (options.program_argc > 1 && options.program_argv[1] != nullptr) {
    const std::string word = options.program_argv[1];
    link_command_line_name(&names_, word);
    // A temporary a killed run left beside the file goes now, even if this run saves nothing.
    remove_stale_temporaries(folder_of(word.starts_with('@') ? word.substr(1) : word));
  }
}

LinuxHost::~LinuxHost() {
  for (pc::HostFile* f : open_files_) host_file_close(f);
}

void LinuxHost::warn(const std::string& message) {
  if (messages_.find(message + "\n") == std::string::npos) messages_ += message + "\n";  // once, however often
}

void LinuxHost::warn_unsaved(const FileFailure& failure) {
  const std::string path = "\"" + failure.host_path + "\"";
  warn("could not save " + (failure.dos_name.empty() ? path : failure.dos_name + " (" + path + ")") + ": " +
       failure.reason);
}

ScriptSink LinuxHost::sink(pc::Machine& m) {
  return ScriptSink{[&m](pc::Key k) { pc::push_key(m, k); },
                    [this, &m](const std::string& file) { shoot(m, file); },
                    [&m](uint8_t shift_state) { pc::set_shift_state(m, shift_state); }};
}

void LinuxHost::shoot(pc::Machine& m, const std::string& file) {
  std::string why;
  if (!write_png(file, pc::screen_picture(m), &why)) warn("could not write the screenshot \"" + file + "\": " + why);
}

void LinuxHost::remember_graphics(pc::Machine& m) {
  if (!options_.screenshot.empty() && pc::in_graphics_mode(m)) last_graphics_ = pc::screen_picture(m);
}

void LinuxHost::repaint(pc::Machine& m) {
  if (window_ == nullptr || !window_->visible()) return;
  window_->show(pc::screen_picture(m));
  next_repaint_ = Clock::now() + std::chrono::milliseconds(window_->frame_interval_ms());
}

bool LinuxHost::take_window_input(pc::Machine& m, int timeout_ms) {
  if (window_ == nullptr) return false;
  WindowInput input = window_->poll(timeout_ms);
  window_keys_.insert(window_keys_.end(), input.keys.begin(), input.keys.end());
  if (input.close_requested) {
    window_keys_.clear();  // the person asked to close: what was typed ahead of that is dropped
    close_escapes_ = 0;
    if (!pc::press_close(m)) close_without_program_ = true;
  }
  // The shift state follows the modifiers when they change, and is the one of a key while it is read.
  if (input.shift_state != desktop_shift_state_) {
    desktop_shift_state_ = input.shift_state;
    if (window_keys_.empty()) pc::set_shift_state(m, input.shift_state);
  }
  return feed_window_key(m);
}

bool LinuxHost::feed_window_key(pc::Machine& m) {
  if (window_keys_.empty() || !pc::key_buffer_empty(m)) return false;
  pc::set_shift_state(m, window_keys_.front().shift_state);
  pc::push_key(m, window_keys_.front().key);
  window_keys_.pop_front();
  return true;
}

bool LinuxHost::answer_close(pc::Machine& m) {
  if (!close_without_program_ && !pc::close_awaits_acknowledgement(m)) return false;
  if (close_escapes_ >= kMaxCloseEscapes) return false;
  ++close_escapes_;
  pc::push_key(m, kEscKey);
  return true;
}

void LinuxHost::wait_for_key(pc::Machine& m, uint32_t polls) {
  remember_graphics(m);
  bool graphics = pc::in_graphics_mode(m);
  bool window_shows = graphics && window_ != nullptr && window_->visible();
  if (window_shows) repaint(m);
  if (window_ != nullptr && take_window_input(m, 0)) return;
  if (answer_close(m)) return;
  if (scripted_ || (graphics && !window_shows)) {
    player_.wait(sink(m));
    return;
  }
  if (!graphics) {
    pc::Key key;
    if (terminal_.read_key(polls_to_ms(polls), &key)) pc::push_key(m, key);
    return;
  }
  // A person at the window: wait for a key up to the time the polls take. Nothing draws meanwhile, so the
  // window only answers the desktop's requests to draw it again.
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(polls_to_ms(polls));
  for (;;) {
    Clock::time_point now = Clock::now();
    if (now >= deadline) return;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    int slice = static_cast<int>(std::min<long long>(left, window_->frame_interval_ms()));
    if (take_window_input(m, slice > 0 ? slice : 1) || answer_close(m)) return;
  }
}

// Long passes look after every paragraph, millions of times, so a look that has nothing to do costs little: the
// script is asked first whether it has a key ahead, and the clock is read only when a screenshot is kept or a
// window shown, once, coarsely (to the kernel's tick, a few milliseconds, plenty for the intervals below).
void LinuxHost::look_for_key(pc::Machine& m) {
  if (scripted_ && player_.key_ahead()) player_.look(sink(m));
  const bool snapshots = !options_.screenshot.empty();
  const bool window_shows = window_ != nullptr && window_->visible();
  if (!snapshots && !window_shows) return;
  const Clock::time_point now = coarse_now();
  // Keep the screenshot's picture near what a long pass shows, a few times a second.
  if (snapshots && now >= next_snapshot_) {
    remember_graphics(m);
    next_snapshot_ = now + std::chrono::milliseconds(kSnapshotIntervalMs);
  }
  if (window_shows && now >= next_repaint_) {
    repaint(m);
    take_window_input(m, 0);
  }
}

uint8_t LinuxHost::printer_byte(uint8_t byte) { return printer_.send(byte); }

void LinuxHost::write_stdout(const void* data, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (count > 0) {
    ssize_t n = write(stdout_fd_, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a closed pipe or a full disk: the program's output has nowhere to go
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

uint16_t LinuxHost::file_open(const char* dos_name, uint8_t access, pc::HostFile** file) {
  uint16_t r = host_file_open(dos_name, access, file, names_, &last_failure_);
  if (r == 0) open_files_.insert(*file);
  return r;
}

uint16_t LinuxHost::file_create(const char* dos_name, pc::HostFile** file) {
  uint16_t r = host_file_create(dos_name, file, names_, &last_failure_);
  if (r == 0) open_files_.insert(*file);
  if (r != 0) warn_unsaved(last_failure_);
  return r;
}

uint16_t LinuxHost::file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done) {
  return host_file_read(file, buffer, count, done);
}

uint16_t LinuxHost::file_read_at(pc::HostFile* file, uint64_t position, void* buffer, uint32_t count,
                                 uint32_t* done) {
  return host_file_read_at(file, position, buffer, count, done);
}

uint16_t LinuxHost::file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done) {
  return host_file_write(file, buffer, count, done);
}

uint16_t LinuxHost::file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) {
  return host_file_seek(file, offset, whence, position);
}

uint16_t LinuxHost::file_close(pc::HostFile* file) {
  // A file finish() has already closed or thrown away (the machine closes its table when it is destroyed).
  if (open_files_.erase(file) == 0) return pc::kDosInvalidHandle;
  FileFailure why;
  const uint16_t r = host_file_close(file, &why);
  if (r != 0) warn_unsaved(why);
  return r;
}

uint16_t LinuxHost::file_find(const char* dos_name, uint32_t* size) { return host_file_find(dos_name, size, names_); }

void LinuxHost::write_screenshot() {
  if (options_.screenshot.empty() || last_graphics_.rgb.empty()) return;
  screenshot_written_ = true;
  std::string why;
  if (!write_png(options_.screenshot, last_graphics_, &why))
    warn("could not write the screenshot \"" + options_.screenshot + "\": " + why);
}

void LinuxHost::mode_changing(pc::Machine& m) { remember_graphics(m); }

void LinuxHost::mode_changed(pc::Machine& m) {
  if (pc::in_graphics_mode(m)) {
    if (!window_needed_.empty()) throw WindowNeeded{window_needed_};
    remember_graphics(m);
    if (window_ != nullptr) {
      window_->show(pc::screen_picture(m));
      next_repaint_ = Clock::now() + std::chrono::milliseconds(window_->frame_interval_ms());
    }
    return;
  }
  if (window_ != nullptr) window_->hide();
  write_screenshot();
}

void LinuxHost::set_program_name(const std::string& name) {
  program_name_ = name;
  if (window_ != nullptr) window_->set_title(name);
}

void LinuxHost::window_title(const char* title) {
  if (window_ == nullptr) return;
  window_->set_title(window_title_text(program_name_, title));
}

bool LinuxHost::clipboard_put(const uint8_t* text, uint32_t size) {
  return window_ != nullptr && window_->set_clipboard(clipboard_to_desktop(text, size));
}

bool LinuxHost::clipboard_take(std::vector<uint8_t>* text) {
  std::string utf8;
  if (window_ == nullptr || !window_->clipboard(&utf8)) return false;
  *text = clipboard_from_desktop(utf8);
  return !text->empty();
}

std::string LinuxHost::finish(pc::Machine& m, bool normal_end) {
  if (pc::in_graphics_mode(m)) {
    remember_graphics(m);
    write_screenshot();
  }
  if (!options_.screenshot.empty() && !screenshot_written_)
    warn("no graphics screen was shown, so there is no screenshot \"" + options_.screenshot + "\"");
  for (pc::HostFile* f : open_files_) {
    if (normal_end) {
      FileFailure why;
      if (host_file_close(f, &why) != 0) warn_unsaved(why);
    } else {
      host_file_discard(f);
    }
  }
  open_files_.clear();
  const PrinterReport printed = printer_.finish();
  if (!printed.where.empty()) warn(printed.where);
  if (!printed.failure.empty()) warn(printed.failure);
  printer_failed_ = printer_failed_ || !printed.failure.empty();
  terminal_.restore();
  if (window_ != nullptr) window_->hide();
  std::string all;
  all.swap(messages_);
  return all;
}

}  // namespace host
