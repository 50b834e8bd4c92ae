// The handler for signals that end the process (see ending_signals.h). Only async-signal-safe calls are made in
// it: nanosleep, tcsetattr, unlink, sigaction, raise.
#include "host/ending_signals.h"

#include <limits.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace host {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kTemporarySlots = 16;  // saves open at once: the programs keep one or two

struct TemporarySlot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};

TemporarySlot g_temporaries[kTemporarySlots];
std::atomic<int> g_terminal_fd{-1};
termios g_terminal_saved;
std::atomic<bool> g_installed{false};
std::atomic<int> g_blocked_sections{0};  // steps under way that must not stop half-way (any thread)

void on_ending_signal(int signal_number) {
  // The thread running such a step has the signals blocked, so the signal came to another thread (a read-ahead
  // or window thread): it waits for the step to end before the process does.
  while (g_blocked_sections.load() > 0) {
    timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
  const int fd = g_terminal_fd.load();
  if (fd >= 0) tcsetattr(fd, TCSANOW, &g_terminal_saved);
  for (TemporarySlot& slot : g_temporaries)
    if (slot.used.load()) unlink(slot.path);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  raise(signal_number);
}

sigset_t ending_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void install_ending_signal_handler() {
  if (g_installed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  action.sa_mask = ending_signal_set();  // one handler at a time
  for (int s : kEndingSignals) {
    struct sigaction old {};
    // A signal the caller chose to ignore (nohup, a shell's background job) stays ignored.
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
}

void restore_terminal_on_signal(int fd, const termios& saved) {
  install_ending_signal_handler();
  EndingSignalsBlocked blocked;
  g_terminal_saved = saved;
  g_terminal_fd.store(fd);
}

void forget_terminal_on_signal() { g_terminal_fd.store(-1); }

int remember_temporary(const char* path) {
  install_ending_signal_handler();
  if (std::strlen(path) >= PATH_MAX) return -1;
  EndingSignalsBlocked blocked;
  for (int i = 0; i < kTemporarySlots; ++i) {
    if (g_temporaries[i].used.load()) continue;
    std::strcpy(g_temporaries[i].path, path);
    g_temporaries[i].used.store(true);
    return i;
  }
  return -1;
}

void forget_temporary(int slot) {
  if (slot >= 0 && slot < kTemporarySlots) g_temporaries[slot].used.store(false);
}

EndingSignalsBlocked::EndingSignalsBlocked() {
  const sigset_t set = ending_signal_set();
  pthread_sigmask(SIG_BLOCK, &set, &old_);
  ++g_blocked_sections;
}

EndingSignalsBlocked::~EndingSignalsBlocked() {
  --g_blocked_sections;
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace host
