// The progress bar (see progress_bar.h).
#include "progress_bar.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace tamilgrep {
namespace {

constexpr auto kFirstDraw = std::chrono::milliseconds(500);  // a search done sooner shows no bar
constexpr auto kRedraw = std::chrono::milliseconds(200);

int terminal_columns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

std::string megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1048576.0);
  return text;
}

std::string duration(double seconds) {
  const auto s = static_cast<uint64_t>(seconds + 0.5);
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64, s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64, s / 60, s % 60);
  }
  return text;
}

}  // namespace

std::string progress_line(uint64_t files_done, uint64_t total_files, uint64_t bytes_done, uint64_t total_bytes,
                          uint64_t matches, double seconds, int columns) {
  const double rate = seconds > 0 ? static_cast<double>(bytes_done) / seconds : 0;
  const bool known = total_bytes > 0 && bytes_done <= total_bytes;
  std::string left = known && rate > 0 ? duration(static_cast<double>(total_bytes - bytes_done) / rate) : "?";
  char tail[160];
  std::snprintf(tail, sizeof tail, "%s/%s MB  %" PRIu64 "/%" PRIu64 " files  %" PRIu64 " matches  %s MB/s  %s left",
                megabytes(bytes_done).c_str(), megabytes(total_bytes).c_str(), files_done, total_files, matches,
                megabytes(static_cast<uint64_t>(rate)).c_str(), left.c_str());
  std::string line = tail;
  const int bar = std::min(40, columns - 1 - static_cast<int>(line.size()) - 3);
  if (bar >= 10) {
    const double part = known ? static_cast<double>(bytes_done) / static_cast<double>(total_bytes) : 0;
    const int full = static_cast<int>(part * bar);
    line = "[" + std::string(full, '#') + std::string(bar - full, '-') + "] " + line;
  }
  if (static_cast<int>(line.size()) > columns - 1) line.resize(std::max(0, columns - 1));
  return line;
}

ProgressBar::ProgressBar(bool shown, const std::vector<std::string>& names)
    : shown_(shown), total_files_(names.size()), next_draw_(start_ + kFirstDraw) {
  if (!shown_) return;
  for (const std::string& name : names) {
    struct stat st {};
    if (name != "-" && stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) total_bytes_ += st.st_size;
  }
}

void ProgressBar::update(uint64_t files_done, uint64_t bytes_done, uint64_t matches) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_draw_) return;
  next_draw_ = now + kRedraw;
  draw(files_done, bytes_done, matches, std::chrono::duration<double>(now - start_).count());
}

void ProgressBar::draw(uint64_t files_done, uint64_t bytes_done, uint64_t matches, double seconds) {
  const std::string line =
      progress_line(files_done, total_files_, bytes_done, total_bytes_, matches, seconds, terminal_columns());
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressBar::clear() {
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace tamilgrep
