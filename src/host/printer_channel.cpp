// The printer's byte channel (see printer_channel.h).
#include "host/printer_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace host {
namespace {

constexpr int64_t kTermToKillMs = 1000;   // after SIGTERM, this long before SIGKILL
constexpr int kRetryMs = 10;              // the step of a wait for a FIFO's reader or a command's end

int64_t now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void pause_ms(int ms) { poll(nullptr, 0, ms); }

constexpr int kShellNotFound = 127;  // the shell's exit status for a command it could not find

std::string status_text(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == kShellNotFound) return " (exit status 127: command not found)";
  if (WIFEXITED(status)) return " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  if (WIFSIGNALED(status)) return " (signal " + std::to_string(WTERMSIG(status)) + ")";
  return "";
}

}  // namespace

bool PrinterChannel::open(int64_t deadline_ms) {
  if (is_command()) return spawn();
  // Without a reader a FIFO refuses a non-blocking open; the reader may come within the time-out.
  for (;;) {
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ >= 0) return true;
    if (errno != ENXIO) return false;
    if (now_ms() >= deadline_ms) return false;
    pause_ms(kRetryMs);
  }
}

bool PrinterChannel::spawn() {
  // A broken pipe is a printer fault here, not the end of the process.
  signal(SIGPIPE, SIG_IGN);
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  // Its own process group, so that a command that never ends can be stopped with all it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string command = destination_.substr(1);
  char sh[] = "/bin/sh";
  char dash_c[] = "-c";
  char* args[] = {sh, dash_c, command.data(), nullptr};
  pid_t pid;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, &attributes, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(pipe_fds[0]);
  if (rc != 0) {
    close(pipe_fds[1]);
    errno = rc;
    return false;
  }
  fcntl(pipe_fds[1], F_SETFL, fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
  child_ = pid;
  fd_ = pipe_fds[1];
  return true;
}

int PrinterChannel::wait_for_child(int64_t grace_ms) {
  int status = 0;
  const int64_t term_at = now_ms() + grace_ms;
  int64_t kill_at = -1;
  for (;;) {
    const pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_ || (done < 0 && errno != EINTR)) break;
    const int64_t now = now_ms();
    if (kill_at < 0 && now >= term_at) {
      kill(-child_, SIGTERM);
      child_stopped_ = true;
      kill_at = now + kTermToKillMs;
    } else if (kill_at >= 0 && now >= kill_at) {
      kill(-child_, SIGKILL);
      kill_at = INT64_MAX;
    }
    pause_ms(kRetryMs);
  }
  child_ = -1;
  return status;
}

void PrinterChannel::drop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    child_status_ = wait_for_child(times_.time_out_ms);
    child_failed_ = true;
    child_ended_early_ = true;
  }
}

void PrinterChannel::note_refusal(const char* what, int error) {
  if (refused_.empty()) refused_ = std::string(what) + " (" + std::strerror(error) + ")";
}

uint8_t PrinterChannel::send(uint8_t byte) {
  // now_ms drops the fraction of a millisecond: one more makes sure the wait is never shorter than the time-out.
  const int64_t deadline = now_ms() + times_.time_out_ms + 1;
  if (fd_ < 0 && !open(deadline)) {
    if (errno == ENXIO) {
      note_refusal("has no reader", errno);
      stalled_ = true;
      return kPrinterNoAnswer;
    }
    note_refusal("could not be opened", errno);
    return kPrinterFault;
  }
  if (child_ > 0) {
    // A command that has already ended cannot take more; whatever it did not read is lost, so say so.
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      child_ = -1;
      child_status_ = status;
      child_failed_ = true;
      child_ended_early_ = true;
      drop();
      return kPrinterFault;
    }
  }
  for (;;) {
    const ssize_t n = write(fd_, &byte, 1);
    if (n == 1) {
      ++bytes_taken_;
      return kPrinterReady;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // Full: wait for room until the time-out, then answer as a printer that does not take the byte.
      const int64_t left = deadline - now_ms();
      pollfd p{fd_, POLLOUT, 0};
      if (left > 0 && poll(&p, 1, static_cast<int>(left)) != 0) continue;
      if (child_ < 0) note_refusal("took nothing for a while", ETIMEDOUT);
      stalled_ = true;
      return kPrinterNoAnswer;
    }
    if (child_ < 0) note_refusal("could not be written", n < 0 ? errno : EIO);
    drop();
    return kPrinterFault;
  }
}

std::string PrinterChannel::finish() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (child_ > 0) {
    const int status = wait_for_child(stalled_ ? times_.time_out_ms : times_.end_wait_ms);
    if (child_stopped_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      child_status_ = status;
      child_failed_ = true;
    }
  }
  std::string message;
  if (child_failed_) {
    message = "the printer command \"" + destination_.substr(1) + "\" ";
    if (child_stopped_) {
      message += "had stopped taking printer output and did not end; it was stopped";
    } else {
      message += child_ended_early_ ? "ended before it had taken all the printer output" : "failed";
      message += status_text(child_status_);
    }
  } else if (stalled_ && is_command()) {
    message = "the printer command \"" + destination_.substr(1) +
              "\" stopped taking printer output for a while: some of it may be missing";
  } else if (!refused_.empty()) {
    // The programs were told the printer was not ready; what they gave up is not in the destination.
    message = "the printer destination \"" + destination_ + "\" " + refused_ +
              ": printer output was refused, some of it may be missing";
  }
  child_failed_ = child_ended_early_ = child_stopped_ = stalled_ = false;
  refused_.clear();
  return message;
}

}  // namespace host
