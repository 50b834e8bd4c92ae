// Buffered reading of one input file (see input_stream.h).
#include "core/search/input_stream.h"

#include <algorithm>
#include <cstring>

namespace search {

// Two positions are kept apart: where the reader stands (buffer_start + buffer_index) and where
// the file itself stands (file_position). stream_seek changes only the first; the next stream_fill
// or stream_read compares the two and seeks the file just when they differ, so reading straight on
// costs no seeks. `files` must be set before a stream is opened.
bool stream_open(InputStream& s, const char* name) {
  stream_close(s);
  uint16_t handle = 0;
  if (!s.files->open(name, &handle)) return false;
  s.handle = handle;
  s.open = true;
  s.eof = false;
  s.buffer_start = 0;
  s.buffer_length = 0;
  s.buffer_index = 0;
  s.file_position = 0;
  return true;
}

void stream_close(InputStream& s) {
  if (s.open) s.files->close(s.handle);
  s.open = false;
  s.eof = false;
  s.buffer_length = 0;
  s.buffer_index = 0;
}

bool stream_fill(InputStream& s) {
  if (s.buffer_index < s.buffer_length) return true;
  if (!s.open) return false;
  // The offset just past the used-up block: after 262144 bytes read from 0 it is 262144, equal to
  // file_position, so no seek follows.
  uint64_t next = s.buffer_start + s.buffer_index;
  if (s.file_position != next) s.file_position = s.files->seek(s.handle, next);
  s.buffer_start = next;
  s.buffer_index = 0;
  s.buffer_length = s.files->read(s.handle, s.buffer.data(), static_cast<uint32_t>(s.buffer.size()));
  s.file_position += s.buffer_length;
  return s.buffer_length != 0;
}

uint32_t stream_read(InputStream& s, uint8_t* out, uint32_t count) {
  if (s.buffer_index < s.buffer_length) {
    const uint32_t held = std::min(count, s.buffer_length - s.buffer_index);
    std::memcpy(out, s.buffer.data() + s.buffer_index, held);
    s.buffer_index += held;
    return held;
  }
  if (!s.open || count == 0) return 0;
  const uint64_t next = stream_position(s);
  if (s.file_position != next) s.file_position = s.files->seek(s.handle, next);
  const uint32_t done = s.files->read(s.handle, out, count);
  s.file_position += done;
  // An empty buffer at the new position keeps stream_position right and makes the next fill start
  // there.
  s.buffer_start = next + done;
  s.buffer_length = 0;
  s.buffer_index = 0;
  return done;
}

void stream_seek(InputStream& s, uint64_t position) {
  s.eof = false;
  // Within the buffered block (or just at its end) only the index moves.
  if (position >= s.buffer_start && position <= s.buffer_start + s.buffer_length) {
    s.buffer_index = static_cast<uint32_t>(position - s.buffer_start);
    return;
  }
  s.buffer_start = position;
  s.buffer_length = 0;
  s.buffer_index = 0;
}

void stream_seek_relative(InputStream& s, int64_t offset) {
  // Signed, so that going back past the start shows: position 5 with offset -8 gives -3, taken as
  // 0.
  int64_t target = static_cast<int64_t>(stream_position(s)) + offset;
  stream_seek(s, target < 0 ? 0 : static_cast<uint64_t>(target));
}

void stream_seek_end(InputStream& s) {
  if (!s.open) return stream_seek(s, 0);
  uint64_t end = s.files->size(s.handle);
  s.file_position = UINT64_MAX;  // where the size query left the file is not known: the next fill seeks
  // An end inside the buffered block keeps that block for later reads.
  stream_seek(s, end);
}

}  // namespace search
