// The paragraph reader over a file's bytes. The file is read through a small buffer (so that block
// boundaries fall anywhere) and through one larger than the file; both reads must give the same paragraphs,
// every byte must be read exactly once, no paragraph may pass the size limit, and each text must be the bytes
// it consumed (less the blank line that ended it). An input whose first byte is odd is repeated to pass the
// paragraph limit a few times, so that the cut of over-long paragraphs is exercised. The same bytes split in
// memory at once, as the read-ahead splits its blocks, must give the same paragraphs, by every form of the split,
// and so must the file split block after block with the bytes carried over, as the read-ahead reads it. Both
// line-end forms are tried on every input.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/search/paragraph.h"
#include "fuzz_input.h"
#include "search/memory_files.h"

namespace {

using Paragraphs = std::vector<std::pair<uint32_t, std::string>>;

Paragraphs read_all(const std::string& file, size_t buffer_bytes, search::LineEnds ends) {
  search_test::MemorySource files;
  files.files["F.TXT"] = file;
  search::InputStream s;
  s.files = &files;
  s.buffer.assign(buffer_bytes, 0);
  FUZZ_CHECK(search::stream_open(s, "F.TXT"));
  std::vector<uint8_t> text(search::kParagraphBytes + 1);
  Paragraphs out;
  uint64_t position = 0;
  size_t touched = text.size();
  for (;;) {
    std::fill_n(text.begin(), touched, 0x55);  // what the last read wrote: a missing terminator shows
    const search::ParagraphEnd end = search::read_paragraph(s, ends, text.data());
    const uint32_t n = end.consumed;
    touched = n + 1;
    if (n == 0) break;
    FUZZ_CHECK(n <= search::kParagraphBytes);
    FUZZ_CHECK(position + n <= file.size());
    FUZZ_CHECK(search::stream_position(s) == position + n);
    const uint8_t* consumed = reinterpret_cast<const uint8_t*>(file.data()) + position;
    // The text is the consumed bytes, or all but a final blank line's line end after a line's line end.
    const bool crlf = ends == search::LineEnds::kCrLf;
    const bool blank_line = crlf ? n >= 4 && std::memcmp(consumed + n - 4, "\r\n\r\n", 4) == 0
                                 : n >= 2 && std::memcmp(consumed + n - 2, "\n\n", 2) == 0;
    const uint32_t shown = blank_line ? n - (crlf ? 2 : 1) : n;
    FUZZ_CHECK(end.text == shown);
    FUZZ_CHECK(text[shown] == 0);
    FUZZ_CHECK(std::memcmp(text.data(), consumed, shown) == 0);
    out.emplace_back(n, std::string(reinterpret_cast<const char*>(text.data()), shown));
    position += n;
  }
  FUZZ_CHECK(position == file.size());
  FUZZ_CHECK(s.eof);
  search::stream_close(s);
  FUZZ_CHECK(files.open_count == 0);
  return out;
}

// The same bytes split in memory, as the read-ahead splits a block, from a copy of exactly `size` bytes (nothing
// past them may be read), by every form of the split this processor runs (they must agree): the paragraphs that
// these bytes settle, each as the read gives it.
Paragraphs split_all(const std::string& file, size_t size, bool file_end, search::LineEnds ends) {
  std::vector<uint8_t> bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
  Paragraphs first;
  for (uint32_t form = 0; form < search::split_forms(); ++form) {
    std::vector<uint32_t> starts(size + 2), texts(size + 1);
    const uint32_t count = search::split_paragraphs_in_form(form, bytes.data(), static_cast<uint32_t>(size), file_end,
                                                            ends, static_cast<uint32_t>(size + 1), starts.data(),
                                                            texts.data());
    Paragraphs out;
    for (uint32_t k = 0; k < count; ++k) {
      FUZZ_CHECK(texts[k] <= starts[k + 1] - starts[k]);
      out.emplace_back(starts[k + 1] - starts[k], file.substr(starts[k], texts[k]));
    }
    FUZZ_CHECK(!file_end || starts[count] == size);
    FUZZ_CHECK(size - starts[count] < search::kParagraphBytes);
    if (form == 0) {
      first = out;
    } else {
      FUZZ_CHECK(out == first);
    }
  }
  return first;
}

// The file split as the read-ahead splits it: blocks of `block_bytes` read after the bytes carried over from the
// block before, at most `most` paragraphs a block.
Paragraphs split_in_blocks(const std::string& file, uint32_t block_bytes, uint32_t most, search::LineEnds ends) {
  const auto* data = reinterpret_cast<const uint8_t*>(file.data());
  std::vector<uint32_t> starts(most + 1), texts(most);
  Paragraphs out;
  size_t at = 0;    // the first byte not yet split
  size_t read = 0;  // the first byte not yet read
  bool settled = false;
  for (;;) {
    // The next block is read when too few bytes are carried over, or when they settled nothing.
    if (!settled || read - at < block_bytes) read = std::min(file.size(), read + block_bytes);
    const std::vector<uint8_t> block(data + at, data + read);
    const bool file_end = read == file.size();
    const uint32_t count = search::split_paragraphs(block.data(), static_cast<uint32_t>(block.size()), file_end, ends,
                                                    most, starts.data(), texts.data());
    for (uint32_t k = 0; k < count; ++k) {
      out.emplace_back(starts[k + 1] - starts[k], file.substr(at + starts[k], texts[k]));
    }
    at += starts[count];
    settled = count > 0;
    if (file_end && at == file.size()) return out;
    FUZZ_CHECK(!file_end || count > 0);  // bytes left at the file's end are settled
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const uint8_t mode = in.byte();
  std::string file(reinterpret_cast<const char*>(in.rest()), in.remaining());
  if ((mode & 1) && !file.empty()) {
    const std::string unit = file;
    while (file.size() < 3 * search::kParagraphBytes) file += unit;
  }
  const size_t small_buffer = 1 + (mode >> 1) % 64;
  const uint32_t block_bytes = 61 + (mode >> 1) * 97;  // to 12,380 bytes: block edges fall anywhere
  // Few paragraphs a block only for a short file, so that a file of many tiny paragraphs is not copied over
  // and over.
  const uint32_t most = file.size() <= 16384 && (mode & 0x30) != 0 ? (mode & 0x30) >> 3 : 8192;
  for (search::LineEnds ends : {search::LineEnds::kCrLf, search::LineEnds::kLf}) {
    const Paragraphs whole = read_all(file, file.size() + 1, ends);
    FUZZ_CHECK(read_all(file, small_buffer, ends) == whole);
    FUZZ_CHECK(split_all(file, file.size(), true, ends) == whole);
    // A block that stops short of the file's end settles a first part of the paragraphs.
    const Paragraphs part = split_all(file, file.size() * (mode >> 1) / 128, false, ends);
    FUZZ_CHECK(part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin()));
    FUZZ_CHECK(split_in_blocks(file, block_bytes, most, ends) == whole);
  }
  return 0;
}
