// One open input file read through a large buffer: byte reads, one byte of look-ahead, absolute, relative and
// from-end seeks, the position and an end-of-file indicator, as the paragraph reader uses them. The buffer is
// allocated once with the stream and reused for every file, so reading costs no allocation.
#pragma once

#include <cstdint>
#include <vector>

#include "core/search/byte_source.h"

namespace search {

constexpr uint32_t kInputBufferBytes = 1u << 18;

struct InputStream {
  ByteSource* files = nullptr;      // where the bytes come from
  uint16_t handle = 0;              // the open file, when open is set
  bool open = false;
  bool eof = false;                 // set when a read or a look-ahead found the end; a seek clears it
  uint64_t buffer_start = 0;        // file position of buffer[0]
  uint32_t buffer_length = 0;       // valid bytes in the buffer
  uint32_t buffer_index = 0;        // next byte to take
  uint64_t file_position = 0;       // where the file itself stands (after the last block read)
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kInputBufferBytes);
};

// Opens `name` on the stream (closing what was open); false when it cannot be opened.
bool stream_open(InputStream& s, const char* name);
void stream_close(InputStream& s);

inline uint64_t stream_position(const InputStream& s) { return s.buffer_start + s.buffer_index; }

// Makes at least one byte available at buffer_index; false at the end of the file (eof is not set here).
bool stream_fill(InputStream& s);

// Reads up to `count` bytes into `out`: what the buffer still holds, then straight from the file, past the
// buffer, for a reader that keeps large blocks of its own. Returns the bytes read (0 at the end of the file; a
// count below `count` does not mean the end). The stream stands after them, its buffer used up.
uint32_t stream_read(InputStream& s, uint8_t* out, uint32_t count);

void stream_seek(InputStream& s, uint64_t position);
void stream_seek_relative(InputStream& s, int64_t offset);  // a result below 0 is taken as 0
void stream_seek_end(InputStream& s);

}  // namespace search
