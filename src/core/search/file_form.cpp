// Settling an input file's form (see file_form.h).
#include "core/search/file_form.h"

#include <cstring>

#include "core/encodings/unicode_text.h"
#include <vector>

namespace search {
namespace {

constexpr uint8_t kCr = 13;

bool holds_cr(const uint8_t* bytes, uint32_t count) { return std::memchr(bytes, kCr, count) != nullptr; }

// Whether the file holds a CR after the block the stream has buffered. Read through the file's handle apart from
// the stream's buffer, which stays as it is; the next fill seeks to where the stream stands.
bool rest_holds_cr(InputStream& s) {
  const uint64_t buffered_end = s.buffer_start + s.buffer_length;
  if (s.files->size(s.handle) <= buffered_end) {
    s.file_position = UINT64_MAX;  // where the size query left the file is not known
    return false;
  }
  s.files->seek(s.handle, buffered_end);
  std::vector<uint8_t> block(s.buffer.size());
  bool found = false;
  for (;;) {
    const uint32_t got = s.files->read(s.handle, block.data(), static_cast<uint32_t>(block.size()));
    if (got == 0) break;
    if (holds_cr(block.data(), got)) {
      found = true;
      break;
    }
  }
  s.file_position = UINT64_MAX;
  return found;
}

LineEnds settle_line_ends(InputStream& s) {
  if (!stream_fill(s)) return LineEnds::kCrLf;  // an empty file has no lines
  if (holds_cr(s.buffer.data() + s.buffer_index, s.buffer_length - s.buffer_index)) return LineEnds::kCrLf;
  return rest_holds_cr(s) ? LineEnds::kCrLf : LineEnds::kLf;
}

}  // namespace

FileForm settle_form(InputStream& s, const std::string& name) {
  FileForm form;
  form.format = format_of_name(name);
  form.line_ends = settle_line_ends(s);
  // The first block (still buffered, from the start of the file) tells UTF-8 Tamil from Romanized text.
  if (form.format == InputFormat::kRomanized && s.buffer_start == 0 &&
      encodings::holds_utf8_tamil(s.buffer.data(), s.buffer_length)) {
    form.format = InputFormat::kUnicode;
  }
  return form;
}

}  // namespace search
