// What a paragraph of the viewer's input is, and the read that takes one from a stream. A paragraph ends after
// a line followed by a blank line (the bytes CR LF CR LF; the blank line is consumed with it), before a line
// whose first byte is a digit, at the end of the file, or when it reaches kParagraphBytes.
#pragma once

#include <cstdint>

#include "core/search/input_stream.h"

namespace search {

constexpr uint32_t kParagraphBytes = 12800;

// Reads the next paragraph into `text` (kParagraphBytes + 1 bytes), zero-terminated, and returns the number of
// file bytes it consumed (0 only at the end of the file). The text is what the paragraph shows: its lines with
// their line ends, without the blank line that ended it.
//
// A paragraph that reaches kParagraphBytes is cut after the last CR that is not its first byte, and the next
// paragraph starts at that CR; when it holds no such CR it is cut at kParagraphBytes and the next paragraph
// goes on from there. Either way every byte is read exactly once.
uint32_t read_paragraph(InputStream& s, uint8_t* text);

// The same rules over bytes already in memory, for a reader that splits a large block in place: where the
// paragraph that starts at `bytes[0]` ends, among the `available` bytes there; `file_end` tells that no byte
// follows them in the file. `text` is the bytes the paragraph shows (its lines, without the blank line that
// ended it), `consumed` the bytes it takes (the next paragraph starts there). `consumed` is 0 when these bytes
// do not settle the end yet (never with kParagraphBytes or more of them, nor at the file end) or none are left.
struct ParagraphEnd {
  uint32_t text = 0;
  uint32_t consumed = 0;
};
ParagraphEnd find_paragraph_end(const uint8_t* bytes, uint32_t available, bool file_end);

// Splits the paragraphs that the `available` bytes settle, at most `most` of them, as find_paragraph_end one
// after another would: paragraph k starts at starts[k] and shows texts[k] bytes, and starts[count] is where the
// next one begins (the bytes from there on settle none). Returns the count. `starts` has room for most + 1.
uint32_t split_paragraphs(const uint8_t* bytes, uint32_t available, bool file_end, uint32_t most, uint32_t* starts,
                          uint32_t* texts);

}  // namespace search
