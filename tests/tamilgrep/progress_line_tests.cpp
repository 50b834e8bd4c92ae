// The progress bar's line: what it tells at a few points of a search, and that it never passes the terminal's
// width.
#include <gtest/gtest.h>

#include <string>

#include "progress_bar.h"

namespace {

using tamilgrep::progress_line;

TEST(ProgressLine, Cases_BytesFilesMatchesRateAndTimeLeft) {
  struct Case {
    uint64_t files_done, total_files, bytes_done, total_bytes, matches;
    double seconds;
    int columns;
    std::string line;
  };
  const uint64_t mb = 1u << 20;
  const Case kCases[] = {
      {0, 20000, 0, 200 * mb, 0, 0.5, 120,
       "[----------------------------------------] 0.0/200.0 MB  0/20000 files  0 matches  0.0 MB/s  ? left"},
      {5000, 20000, 50 * mb, 200 * mb, 1234, 1.0, 120,
       "[##########------------------------------] 50.0/200.0 MB  5000/20000 files  1234 matches  50.0 MB/s  0:03 left"},
      {1, 1, 3600 * mb, 7300 * mb, 7, 3600.0, 200,
       "[###################---------------------] 3600.0/7300.0 MB  1/1 files  7 matches  1.0 MB/s  1:01:40 left"},
      // Narrow: the bar goes first, then the line is cut at the width.
      {1, 2, mb, 2 * mb, 0, 1.0, 60, "1.0/2.0 MB  1/2 files  0 matches  1.0 MB/s  0:01 left"},
      {1, 2, mb, 2 * mb, 0, 1.0, 20, "1.0/2.0 MB  1/2 fil"},
  };
  for (const Case& c : kCases) {
    const std::string line =
        progress_line(c.files_done, c.total_files, c.bytes_done, c.total_bytes, c.matches, c.seconds, c.columns);
    EXPECT_EQ(line, c.line);
    EXPECT_LT(static_cast<int>(line.size()), c.columns);
  }
}

}  // namespace
