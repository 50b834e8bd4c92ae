// The document buffer's primitives and editing steps. The tail of the buffer (the spare lines and the zero byte)
// moves with every insertion and deletion; block edits rescan the line table from the changed line on.
#include "editor/document.h"

#include <algorithm>
#include <cstring>

namespace editor {
namespace {

// Index of the zero byte behind the spare lines.
uint16_t tail_end(const Document& d) { return d.length + 2 * d.rows; }

// Rebuilds the table from `line` (whose start is still right) to the end of the spare lines. A CR ends a line
// and the byte after it is its LF, even when that byte is another CR, so lines never overlap.
void rescan_from(Document& d, uint16_t line) {
  uint16_t i = line;
  uint32_t p = d.line_starts[line];
  const uint32_t end = tail_end(d);
  while (p < end) {
    if (d.bytes[p] == kCr) {
      d.line_starts[++i] = static_cast<uint16_t>(p + 2);
      p += 2;
    } else {
      ++p;
    }
  }
  d.last_entry = i;
}

void lay_out_spare_lines(Document& d) {
  for (uint16_t r = 0; r < d.rows; ++r) {
    d.bytes[d.length + 2 * r] = kCr;
    d.bytes[d.length + 2 * r + 1] = kLf;
  }
  d.bytes[tail_end(d)] = 0;
}

// True when the first `count` bytes of `text` end with the CR of a line end whose LF lies beyond them: a
// shortened paste must not split that pair, or the CR would take the byte after the paste as its LF.
bool ends_inside_line_end(const uint8_t* text, uint16_t count) {
  uint32_t p = 0;
  while (p < count) {
    if (text[p] == kCr) {
      if (p + 1 == count) return true;
      p += 2;
    } else {
      ++p;
    }
  }
  return false;
}

}  // namespace

uint16_t line_of(const Document& d, uint16_t offset) {
  uint16_t i = 0;
  while (i < d.last_entry && d.line_starts[i + 1] <= offset) ++i;
  return i;
}

void insert_char(Document& d, uint8_t ch, uint16_t offset) {
  const uint16_t end = tail_end(d);
  std::memmove(d.bytes + offset + 1, d.bytes + offset, end - offset + 1);
  d.bytes[offset] = ch;
  ++d.length;
  d.modified = true;
}

void delete_char_before(Document& d, uint16_t offset) {
  d.modified = true;
  if (offset == 0) return;
  const uint16_t end = tail_end(d);
  std::memmove(d.bytes + offset - 1, d.bytes + offset, end - offset + 1);
  --d.length;
}

void shift_line_starts(Document& d, uint16_t line, int delta) {
  for (uint32_t k = line + 1u; k <= d.last_entry; ++k) {
    d.line_starts[k] = static_cast<uint16_t>(d.line_starts[k] + delta);
  }
}

void split_line(Document& d, uint16_t offset, uint16_t line) {
  insert_char(d, kCr, offset);
  insert_char(d, kLf, offset + 1);
  for (uint32_t k = d.last_entry; k >= line + 1u; --k) d.line_starts[k + 1] = d.line_starts[k] + 2;
  d.line_starts[line + 1] = offset + 2;
  ++d.last_entry;
}

void join_line(Document& d, uint16_t line) {
  const uint16_t s = d.line_starts[line];
  if (s == 0 || line == 0) return;
  delete_char_before(d, s);
  delete_char_before(d, s - 1);
  for (uint32_t k = line; k + 1 <= d.last_entry; ++k) d.line_starts[k] = d.line_starts[k + 1] - 2;
  --d.last_entry;
}

void insert_block(Document& d, uint16_t offset, const uint8_t* source, uint16_t count) {
  if (count == 0) return;
  const uint16_t line = line_of(d, offset);
  const uint16_t end = tail_end(d);
  std::memmove(d.bytes + offset + count, d.bytes + offset, end - offset + 1);
  std::memcpy(d.bytes + offset, source, count);
  d.length = static_cast<uint16_t>(d.length + count);
  rescan_from(d, line);
  d.modified = true;
}

void delete_range(Document& d, uint16_t offset, uint16_t count) {
  if (count == 0) return;
  const uint16_t line = line_of(d, offset);
  const uint16_t end = tail_end(d);
  std::memmove(d.bytes + offset, d.bytes + offset + count, end - offset - count + 1);
  d.length = static_cast<uint16_t>(d.length - count);
  rescan_from(d, line);
  d.modified = true;
}

uint16_t copy_range(const Document& d, uint8_t* dest, uint16_t a, uint16_t b) {
  const uint16_t lo = std::min(a, b);
  const uint16_t hi = std::max(a, b);
  std::memcpy(dest, d.bytes + lo, hi - lo);
  return hi - lo;
}

uint16_t next_same_char(const Document& d, uint16_t offset) {
  const uint8_t ch = d.bytes[offset];
  const uint16_t last = d.length - 2;
  for (uint32_t q = offset + 1u; q <= last; ++q) {
    if (d.bytes[q] != ch) continue;
    // The byte after a line-end CR is that line end's LF, never a cursor place.
    if (d.bytes[q - 1] == kCr && d.line_starts[line_of(d, static_cast<uint16_t>(q)) + 1] == q + 1) continue;
    return static_cast<uint16_t>(q);
  }
  return last;
}

uint16_t cursor_place(const Document& d, uint16_t offset) {
  const uint16_t last = d.length - 2;
  if (offset > last) return last;
  if (offset > 0 && d.bytes[offset - 1] == kCr && d.line_starts[line_of(d, offset) + 1] == offset + 1) {
    return offset + 1;
  }
  return offset;
}

void new_document(Document& d, uint16_t rows) {
  d.rows = std::min(rows, kMaxWindowRows);
  d.length = 2;
  d.bytes[0] = kCr;
  d.bytes[1] = kLf;
  lay_out_spare_lines(d);
  d.line_starts[0] = 0;
  rescan_from(d, 0);
  d.cursor = 0;
  d.cursor_line = 0;
  d.form = FileForm{};
}

uint16_t missing_line_end(const uint8_t* text, uint32_t length) {
  // Where the last line would start after the line ends of the text: at L for a text ending in CR LF, at L + 1
  // for one whose last byte is a lone CR (it only lacks its LF), before L for a text whose last line is open.
  uint32_t last_start = 0;
  for (uint32_t p = 0; p < length;) {
    if (text[p] == kCr) {
      last_start = p + 2;
      p += 2;
    } else {
      ++p;
    }
  }
  if (last_start == length + 1u) return 1;
  if (length < 2 || last_start < length) return 2;
  return 0;
}

void rebuild_line_table(Document& d) {
  const uint16_t missing = missing_line_end(d.bytes, d.length);
  if (missing == 2) d.bytes[d.length++] = kCr;
  if (missing != 0) d.bytes[d.length++] = kLf;
  lay_out_spare_lines(d);
  d.line_starts[0] = 0;
  rescan_from(d, 0);
  d.cursor = 0;
  d.cursor_line = 0;
}

void type_char(Document& d, uint8_t ch) {
  insert_char(d, ch, d.cursor);
  shift_line_starts(d, d.cursor_line, +1);
  ++d.cursor;
}

void line_break(Document& d) {
  split_line(d, d.cursor, d.cursor_line);
  d.cursor += 2;
  ++d.cursor_line;
}

Erase backspace(Document& d) {
  const uint16_t start = d.line_starts[d.cursor_line];
  if (d.cursor == start) {
    if (d.cursor == 0) return Erase::kNothing;
    join_line(d, d.cursor_line);
    d.cursor -= 2;
    --d.cursor_line;
    return Erase::kJoined;
  }
  delete_char_before(d, d.cursor);
  --d.cursor;
  shift_line_starts(d, d.cursor_line, -1);
  return Erase::kInLine;
}

Erase delete_forward(Document& d) {
  if (d.cursor < d.length - 2) {
    ++d.cursor;
    if (d.cursor + 1 == d.line_starts[d.cursor_line + 1]) {
      ++d.cursor;
      ++d.cursor_line;
    }
  }
  return backspace(d);
}

void markup_pair(Document& d) {
  static constexpr uint8_t kPair[] = {'\\', 'e', 't', '\\', 'b', 't'};
  for (int k = 0; k < 6; ++k) insert_char(d, kPair[k], d.cursor + k);
  shift_line_starts(d, d.cursor_line, +6);
  d.cursor += 3;
}

uint16_t paste(Document& d, const uint8_t* clip, uint16_t clip_length) {
  // A document at the limit has no room at all (the guard keeps the count from wrapping).
  const uint16_t free = d.length < kMaxDocumentChars ? kMaxDocumentChars - d.length : 0;
  uint16_t count = std::min(clip_length, free);
  if (count < clip_length && ends_inside_line_end(clip, count)) --count;
  insert_block(d, d.cursor, clip, count);
  d.cursor += count;
  d.cursor_line = line_of(d, d.cursor);
  return count;
}

}  // namespace editor
