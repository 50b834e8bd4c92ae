// The paragraph read: a copy of the stream's buffer up to each line end, and the end tests after it.
#include "viewer/paragraph.h"

#include <cstring>

namespace viewer {
namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

bool is_digit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

uint32_t cut_paragraph(InputStream& s, uint8_t* text) {
  uint32_t cr = kParagraphBytes;
  while (cr > 1 && text[cr - 1] != kCr) --cr;
  if (cr > 1) {
    uint32_t at = cr - 1;  // the CR; the next paragraph starts with it
    stream_seek_relative(s, -static_cast<int64_t>(kParagraphBytes - at));
    text[at] = 0;
    return at;
  }
  text[kParagraphBytes] = 0;
  return kParagraphBytes;
}

}  // namespace

uint32_t read_paragraph(InputStream& s, uint8_t* text) {
  uint32_t count = 0;
  for (;;) {
    if (!stream_fill(s)) {
      s.eof = true;
      text[count] = 0;
      return count;
    }
    const uint8_t* from = s.buffer.data() + s.buffer_index;
    uint32_t take = s.buffer_length - s.buffer_index;
    if (take > kParagraphBytes - count) take = kParagraphBytes - count;
    const void* lf = std::memchr(from, kLf, take);
    if (lf != nullptr) take = static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - from) + 1;
    std::memcpy(text + count, from, take);
    count += take;
    s.buffer_index += take;
    if (count == kParagraphBytes) return cut_paragraph(s, text);
    if (lf == nullptr) continue;
    if (count > 3 && text[count - 4] == kCr && text[count - 3] == kLf && text[count - 2] == kCr) {
      text[count - 2] = 0;
      return count;
    }
    // Look at the byte after the line end: the end of the file, or a digit that starts the next paragraph.
    if (!stream_fill(s)) {
      s.eof = true;
      text[count] = 0;
      return count;
    }
    if (is_digit(s.buffer[s.buffer_index])) {
      text[count] = 0;
      return count;
    }
  }
}

}  // namespace viewer
