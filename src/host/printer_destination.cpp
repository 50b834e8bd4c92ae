// The printer destination (see printer_destination.h).
#include "host/printer_destination.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace host {

bool PrinterDestination::open() {
  if (!is_command()) {
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return fd_ >= 0;
  }
  // A broken pipe is a printer fault here, not the end of the process.
  signal(SIGPIPE, SIG_IGN);
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  std::string command = destination_.substr(1);
  char sh[] = "/bin/sh";
  char dash_c[] = "-c";
  char* args[] = {sh, dash_c, command.data(), nullptr};
  pid_t pid;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[0]);
  if (rc != 0) {
    close(pipe_fds[1]);
    errno = rc;
    return false;
  }
  child_ = pid;
  fd_ = pipe_fds[1];
  return true;
}

void PrinterDestination::drop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_status_ = status;
    child_failed_ = true;
    child_ended_early_ = true;
    child_ = -1;
  }
}

void PrinterDestination::note_refusal(const char* what, int error) {
  if (refused_.empty()) refused_ = std::string(what) + " (" + std::strerror(error) + ")";
}

uint8_t PrinterDestination::send(uint8_t byte) {
  if (fd_ < 0 && !open()) {
    note_refusal("could not be opened", errno);
    return kPrinterFault;
  }
  if (child_ > 0) {
    // A command that has already ended cannot take more; whatever it did not read is lost, so say so.
    int status = 0;
    pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      child_ = -1;
      child_status_ = status;
      child_failed_ = true;
      child_ended_early_ = true;
      drop();
      return kPrinterFault;
    }
  }
  for (;;) {
    ssize_t n = write(fd_, &byte, 1);
    if (n == 1) return kPrinterReady;
    if (n < 0 && errno == EINTR) continue;
    if (child_ < 0) note_refusal("could not be written", n < 0 ? errno : EIO);
    drop();
    return kPrinterFault;
  }
}

std::string PrinterDestination::finish() {
  std::string message;
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (child_ > 0) {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      child_status_ = status;
      child_failed_ = true;
    }
  }
  if (child_failed_) {
    message = "the printer command \"" + destination_.substr(1) + "\" " +
              (child_ended_early_ ? "ended before it had taken all the printer output" : "failed");
    if (WIFEXITED(child_status_))
      message += " (exit status " + std::to_string(WEXITSTATUS(child_status_)) + ")";
    else if (WIFSIGNALED(child_status_))
      message += " (signal " + std::to_string(WTERMSIG(child_status_)) + ")";
    child_failed_ = false;
    child_ended_early_ = false;
  } else if (!refused_.empty()) {
    // The programs were told the printer was not ready; what they gave up is not in the destination.
    message = "the printer destination \"" + destination_ + "\" " + refused_ +
              ": printer output was refused, some of it may be missing";
  }
  refused_.clear();
  return message;
}

}  // namespace host
