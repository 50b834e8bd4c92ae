// What a paragraph of the viewer's input is, and the read that takes one from a stream. A paragraph ends after
// a line followed by a blank line (the blank line is consumed with it), before a line whose first byte is a
// digit, at the end of the file, or when it reaches kParagraphBytes.
//
// A file's line end is CR LF, or LF in a file that holds no CR at all (LineEnds, settled when the file is
// opened). With CR LF only the exact bytes CR LF CR LF make a blank line, so a bare LF in such a file ends no
// paragraph; with LF the bytes LF LF do.
#pragma once

#include <cstdint>

#include "core/search/input_stream.h"

namespace search {

constexpr uint32_t kParagraphBytes = 12800;

enum class LineEnds : uint8_t { kCrLf = 0, kLf = 1 };

// Where a paragraph ends: `text` is the bytes it shows (its lines, without the blank line that ended it; they
// may hold zero bytes), `consumed` the file bytes it takes (the next paragraph starts there).
struct ParagraphEnd {
  uint32_t text = 0;
  uint32_t consumed = 0;
};

// Reads the next paragraph into `text` (kParagraphBytes + 1 bytes), with a zero byte after what it shows.
// `consumed` is 0 only at the end of the file.
//
// A paragraph that reaches kParagraphBytes is cut before its last line end that is not its first byte, and the
// next paragraph starts with that line end; when it holds none, it is cut after its last space or LF, so that
// no word is split; when it holds neither, at kParagraphBytes. Every byte is read exactly once.
ParagraphEnd read_paragraph(InputStream& s, LineEnds ends, uint8_t* text);

// The same rules over bytes already in memory, for a reader that splits a large block in place: where the
// paragraph that starts at `bytes[0]` ends, among the `available` bytes there; `file_end` tells that no byte
// follows them in the file. `consumed` is 0 when these bytes do not settle the end yet (never with
// kParagraphBytes or more of them, nor at the file end) or none are left.
ParagraphEnd find_paragraph_end(const uint8_t* bytes, uint32_t available, bool file_end, LineEnds ends);

// Splits the paragraphs that the `available` bytes settle, at most `most` of them, as find_paragraph_end one
// after another would: paragraph k starts at starts[k] and shows texts[k] bytes, and starts[count] is where the
// next one begins (the bytes from there on settle none). Returns the count. `starts` has room for most + 1.
uint32_t split_paragraphs(const uint8_t* bytes, uint32_t available, bool file_end, LineEnds ends, uint32_t most,
                          uint32_t* starts, uint32_t* texts);

// split_paragraphs has a form for each kind of vector instructions, and runs the widest this processor has; the
// tests run each of them. split_forms() is how many this processor can run (at least the generic one, form 0),
// and split_paragraphs_in_form runs one of them.
uint32_t split_forms();
uint32_t split_paragraphs_in_form(uint32_t form, const uint8_t* bytes, uint32_t available, bool file_end,
                                  LineEnds ends, uint32_t most, uint32_t* starts, uint32_t* texts);

}  // namespace search
