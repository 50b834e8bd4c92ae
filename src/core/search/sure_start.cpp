// The guess of a paragraph start in a block (see sure_start.h).
#include "core/search/sure_start.h"

#include <cstring>

namespace search {
namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

bool is_digit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Whether the line end whose LF is block[at] closes a blank line after a line: CR LF CR LF (or LF LF) not itself
// preceded by a line end, so that the blank line cannot have begun a paragraph of its own.
bool ends_lone_blank_line(const uint8_t* block, uint32_t at, LineEnds ends) {
  if (ends == LineEnds::kLf) return at >= 2 && block[at - 1] == kLf && block[at - 2] != kLf;
  return at >= 4 && block[at - 1] == kCr && block[at - 2] == kLf && block[at - 3] == kCr && block[at - 4] != kLf;
}

}  // namespace

uint32_t sure_start(const uint8_t* block, uint32_t size, LineEnds ends) {
  uint32_t at = 0;
  while (at < size) {
    const void* lf = std::memchr(block + at, kLf, size - at);
    if (lf == nullptr) return 0;
    const auto end = static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - block);
    if (end + 1 >= size) return 0;  // the byte after it is not in the block
    if (is_digit(block[end + 1]) || ends_lone_blank_line(block, end, ends)) return end + 1;
    at = end + 1;
  }
  return 0;
}

}  // namespace search
