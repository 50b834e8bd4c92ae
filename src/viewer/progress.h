// The progress line of a search pass: the paragraphs searched and the matches found, each as a sign and at
// least five digits ("thEdinEn." searched, "kandEn." found), drawn in Tamil script on the status line.
#pragma once

#include <cstdint>

namespace viewer {

constexpr int kProgressTextBytes = 64;

// Writes the line's Romanized text, zero-terminated, into `out` (kProgressTextBytes bytes). Counts above
// 99,999 take as many digits as they need.
void format_progress(char* out, uint64_t paragraphs, uint64_t matches);

}  // namespace viewer
