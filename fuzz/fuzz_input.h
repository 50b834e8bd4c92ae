// Helpers shared by the fuzz targets: a reader that takes the fuzzer's bytes as a sequence of small decisions,
// and the check that stops a run with a message when a property fails (libFuzzer keeps the input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ == size_; }
  size_t remaining() const { return size_ - at_; }
  const uint8_t* rest() const { return data_ + at_; }

  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t u16() {
    uint16_t low = byte();
    return static_cast<uint16_t>(low | (byte() << 8));
  }
  // Up to `count` bytes (fewer at the end of the input); returns how many were taken.
  size_t take(size_t count, const uint8_t** bytes) {
    if (count > remaining()) count = remaining();
    *bytes = data_ + at_;
    at_ += count;
    return count;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

[[noreturn]] inline void fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, #cond); \
  } while (0)
