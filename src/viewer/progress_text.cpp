// The text of the progress line.
#include <cinttypes>
#include <cstdio>

#include "viewer/progress.h"

namespace viewer {

void format_progress(char* out, uint64_t paragraphs, uint64_t matches) {
  std::snprintf(out, kProgressTextBytes, " %05" PRIu64 " thEdinEn.   %05" PRIu64 " kandEn.", paragraphs, matches);
}

}  // namespace viewer
