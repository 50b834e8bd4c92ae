// The document buffer of kirnu: the whole file as plain 8-bit Romanized text, its line-start table, the cursor,
// and the primitive edits every command is built from. Lines end with CR LF; a CR alone marks a line end and the
// byte after it is taken as its LF. Behind the document stand R spare empty lines and one zero byte, so that the
// screen can always draw R lines below any line.
//
// Offsets, lengths and line indices are 16-bit. The buffer is sized for the largest document the editor can hold
// at any moment: the 65472-character limit, the few characters by which one addition may pass it before the
// forced save, the final line end added on loading, the spare lines and the zero byte. The line table is sized
// for that buffer filled with line ends, so no document can overrun it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/file_form.h"

namespace editor {

constexpr uint16_t kMaxDocumentChars = 65472;  // the size limit kept while editing
constexpr uint16_t kMaxWindowRows = 16;        // R never exceeds this (11 on the tallest screen)
constexpr size_t kLimitOvershoot = 16;         // an addition past the limit (at most 6) plus the appended CR LF
constexpr size_t kDocumentBufferBytes = kMaxDocumentChars + kLimitOvershoot + 2 * kMaxWindowRows + 1;
constexpr size_t kLineTableEntries = kDocumentBufferBytes / 2 + 2;  // every line takes at least two bytes
constexpr uint16_t kNone = 0xFFFF;             // marks an absent offset, line or x

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

struct Document {
  uint8_t bytes[kDocumentBufferBytes];        // the document, then the spare lines, then a zero byte
  uint16_t line_starts[kLineTableEntries];    // entry i is the offset where line i starts
  uint16_t length = 2;                        // L: bytes of the document, its final CR LF included
  uint16_t last_entry = 0;                    // E: index of the end entry (N document lines + R spare lines)
  uint16_t rows = 6;                          // R: text rows per window, the number of spare lines
  uint16_t cursor = 0;                        // P: offset of the cursor, 0 to L - 2, never on an LF
  uint16_t cursor_line = 0;                   // C: line_of(P)
  bool modified = false;                      // set by every change, cleared by saving
  FileForm form;                              // how the file holds the text: saving writes it back so
};

// ---- reading the table ----
inline uint16_t line_start(const Document& d, uint16_t line) { return d.line_starts[line]; }
inline uint16_t line_count(const Document& d) { return d.last_entry - d.rows; }  // N
inline bool line_is_empty(const Document& d, uint16_t line) {
  return line_start(d, line) + 2 == line_start(d, line + 1);
}
uint16_t line_of(const Document& d, uint16_t offset);

// ---- primitives ----
// insert_char and delete_char_before keep L; the table is the caller's (shift_line_starts, split_line and
// join_line keep it for their own edits).
void insert_char(Document& d, uint8_t ch, uint16_t offset);
void delete_char_before(Document& d, uint16_t offset);
void shift_line_starts(Document& d, uint16_t line, int delta);
void split_line(Document& d, uint16_t offset, uint16_t line);
void join_line(Document& d, uint16_t line);
// Block edits keep L, E, the table and the modified flag themselves.
void insert_block(Document& d, uint16_t offset, const uint8_t* source, uint16_t count);
void delete_range(Document& d, uint16_t offset, uint16_t count);
uint16_t copy_range(const Document& d, uint8_t* dest, uint16_t a, uint16_t b);
uint16_t next_same_char(const Document& d, uint16_t offset);
// The nearest place the cursor may stand at or after `offset`: within the document, never between a line end's
// CR and its LF. Used for a selection anchor that edits have left behind.
uint16_t cursor_place(const Document& d, uint16_t offset);

// An empty document (one empty line) for `rows` spare lines.
void new_document(Document& d, uint16_t rows);
// The bytes (0, 1 or 2) that rebuild_line_table adds to a text of `length` bytes to give it its final line end.
// A file opens only when it stays within the limit with them, so that what is saved can be opened again.
uint16_t missing_line_end(const uint8_t* text, uint32_t length);
// After the first L bytes were read into the buffer: gives the text its final line end, lays out the spare lines
// and rebuilds the table; cursor to offset 0.
void rebuild_line_table(Document& d);

// ---- editing steps: they keep P, C, L and E ----
void type_char(Document& d, uint8_t ch);
void line_break(Document& d);
enum class Erase : uint8_t { kNothing, kInLine, kJoined };
Erase backspace(Document& d);
Erase delete_forward(Document& d);
void markup_pair(Document& d);
// Inserts as much of the clip as fits under the limit; returns the count inserted.
uint16_t paste(Document& d, const uint8_t* clip, uint16_t clip_length);

}  // namespace editor
