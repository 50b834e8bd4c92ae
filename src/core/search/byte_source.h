// Where the search reads its files from: open, read, seek, size and close by name, and the size a name has.
// velormi serves these from the DOS file services of the emulated PC; tamilgrep from host files; tests from
// memory. Positions are 64-bit so that files above 2 GB read correctly.
#pragma once

#include <cstdint>

namespace search {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Opens an existing file for binary reading; false when it cannot be opened.
  virtual bool open(const char* name, uint16_t* handle) = 0;
  // Reads up to `count` bytes at the file's position; returns how many were read (0 at the end).
  virtual uint32_t read(uint16_t handle, void* buffer, uint32_t count) = 0;
  // Reads `count` bytes at `position` without moving the file's position, fewer only at the end of the file,
  // into `done`; other threads may read the same file so meanwhile (while no file is opened or closed). False
  // when the source has no such reads (the read-ahead then reads the file in turn through `read`).
  virtual bool read_at(uint16_t handle, uint64_t position, void* buffer, uint32_t count, uint32_t* done) {
    (void)handle;
    (void)position;
    (void)buffer;
    (void)count;
    *done = 0;
    return false;
  }
  // Moves to an absolute position and returns it.
  virtual uint64_t seek(uint16_t handle, uint64_t position) = 0;
  // The file's size in bytes; the file's position afterwards is not defined.
  virtual uint64_t size(uint16_t handle) = 0;
  virtual void close(uint16_t handle) = 0;
  // The size recorded in the file's directory entry, 0 when no entry is found.
  virtual uint32_t find_size(const char* name) = 0;
};

}  // namespace search
