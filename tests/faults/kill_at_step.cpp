// Preloaded into kirnu or velormi by the kill tests (LD_PRELOAD): counts the steps by which a file reaches the
// disk (a write to a regular file, a flush to the disk, a rename) and, at the step numbered KV_KILL_AT, kills its
// own process with SIGKILL just before that step is taken. A run that is not killed writes the number of steps it
// took to the file named by KV_STEP_COUNT_FILE at its end, so a test learns every point a save can be cut at.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<long> g_steps{0};
std::atomic<bool> g_reporting{false};  // the count file's own write is not a step

long kill_at() {
  static const long at = getenv("KV_KILL_AT") ? atol(getenv("KV_KILL_AT")) : 0;
  return at;
}

void step() {
  if (g_reporting.load()) return;
  if (++g_steps == kill_at()) kill(getpid(), SIGKILL);
}

bool is_regular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void report_steps() {
  const char* path = getenv("KV_STEP_COUNT_FILE");
  if (!path || g_steps.load() == 0) return;  // a process that wrote nothing (the timeout around the program)
  g_reporting = true;
  if (FILE* f = fopen(path, "w")) {
    fprintf(f, "%ld\n", g_steps.load());
    fclose(f);
  }
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
  static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
  if (is_regular(fd)) step();
  return next(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (is_regular(fd)) step();
  return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  if (is_regular(fd)) step();
  return next(fd, buffer, count, offset);
}

int fsync(int fd) {
  static auto next = real<int (*)(int)>("fsync");
  step();
  return next(fd);
}

int fdatasync(int fd) {
  static auto next = real<int (*)(int)>("fdatasync");
  step();
  return next(fd);
}

int rename(const char* from, const char* to) {
  static auto next = real<int (*)(const char*, const char*)>("rename");
  step();
  return next(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
  step();
  return next(from_dir, from, to_dir, to);
}

}  // extern "C"
