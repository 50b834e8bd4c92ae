// The paragraph read: a copy of the stream's buffer up to each line end, and the end tests after it; and the
// same tests over bytes in memory, without a copy.
#include "viewer/paragraph.h"

#include <algorithm>
#include <cstring>

namespace viewer {
namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

bool is_digit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Where a paragraph of kParagraphBytes is cut: at its last CR that is not its first byte (the next paragraph
// starts with that CR), or after all its bytes when it has none.
uint32_t cut_point(const uint8_t* text) {
  uint32_t cr = kParagraphBytes;
  while (cr > 1 && text[cr - 1] != kCr) --cr;
  return cr > 1 ? cr - 1 : kParagraphBytes;
}

ParagraphEnd cut_end(const uint8_t* bytes) {
  const uint32_t at = cut_point(bytes);
  return {at, at};
}

uint32_t cut_paragraph(InputStream& s, uint8_t* text) {
  const uint32_t at = cut_point(text);
  if (at < kParagraphBytes) stream_seek_relative(s, -static_cast<int64_t>(kParagraphBytes - at));
  text[at] = 0;
  return at;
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

ParagraphEnd find_paragraph_end(const uint8_t* bytes, uint32_t available, bool file_end) {
  const uint32_t limit = std::min(available, kParagraphBytes);
  uint32_t at = 0;  // the start of the line being looked at
  for (;;) {
    const void* lf = std::memchr(bytes + at, kLf, limit - at);
    if (lf == nullptr) {
      if (limit == kParagraphBytes) return cut_end(bytes);
      if (file_end) return {available, available};  // the last line, without a line end
      return {};
    }
    const uint32_t end = static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - bytes) + 1;
    if (end == kParagraphBytes) return cut_end(bytes);
    if (end > 3 && bytes[end - 4] == kCr && bytes[end - 3] == kLf && bytes[end - 2] == kCr) {
      return {end - 2, end};
    }
    // The byte after the line end: the end of the file, or a digit that starts the next paragraph.
    if (end == available) return file_end ? ParagraphEnd{end, end} : ParagraphEnd{};
    if (is_digit(bytes[end])) return {end, end};
    at = end;
  }
}

}  // namespace viewer
