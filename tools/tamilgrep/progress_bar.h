// The progress bar of a search that takes more than a moment, on standard error when it is a terminal: bytes
// and files done of all, matches, the rate and the time left, redrawn at most a few times a second on one line
// that is cleared at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tamilgrep {

class ProgressBar {
 public:
  // `shown` false: nothing is ever drawn. The sizes of the files are looked up when it is shown.
  ProgressBar(bool shown, const std::vector<std::string>& names);
  // Files and bytes done so far (bytes also within the file being searched), matches so far.
  void update(uint64_t files_done, uint64_t bytes_done, uint64_t matches);
  // Clears the line, before other text is written to standard error and at the end.
  void clear();

 private:
  void draw(uint64_t files_done, uint64_t bytes_done, uint64_t matches, double seconds);

  bool shown_;
  bool drawn_ = false;
  uint64_t total_bytes_ = 0;
  uint64_t total_files_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point next_draw_;
};

// One line of the bar, for a terminal `columns` wide (without the carriage return that starts it).
std::string progress_line(uint64_t files_done, uint64_t total_files, uint64_t bytes_done, uint64_t total_bytes,
                          uint64_t matches, double seconds, int columns);

}  // namespace tamilgrep
