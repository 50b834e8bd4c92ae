// Where a block of file bytes, read without knowing where the paragraph before it ended, most likely has a
// paragraph start: after a line end that ends a paragraph wherever the paragraph began (short of the size
// limit): one before a digit, or the end of a blank line that follows a line. The read-ahead splits a block from
// there on any thread, before the blocks ahead of it are split, and checks the guess when their split reaches
// it: the split from the true start must end a paragraph exactly there.
#pragma once

#include <cstdint>

#include "core/search/paragraph.h"

namespace search {

// The offset after such a line end among the first `size` bytes of `block`, or 0 when there is none. Only the
// bytes of the block are read.
uint32_t sure_start(const uint8_t* block, uint32_t size, LineEnds ends);

}  // namespace search
