// The collection as one stream of paragraphs: the file table, the open file, the current paragraph, and the
// bookkeeping of a search pass (the paragraph counter, the length of every paragraph read, the match table),
// with the operations the search pass, the display loop and the save pass are built from.
//
// Counters are 64-bit and the tables grow as needed, so a pass over any number of paragraphs and matches keeps
// exact counts. Entry k of `lengths` is always the length in file bytes of paragraph number k of the pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/file_service.h"
#include "viewer/file_table.h"
#include "viewer/search_names.h"

namespace viewer {

struct MatchEntry {
  uint64_t start = 0;      // file position of the paragraph's first byte
  uint32_t file_index = 0; // index into the file table
  uint64_t paragraph = 0;  // its number in the pass, counting from 0
};

// A place to come back to: the counters, the file and the position right after a paragraph.
struct Place {
  uint64_t paragraph_counter = 0;
  uint64_t match_counter = 0;
  uint32_t file_index = 0;
  uint64_t position = 0;
};

constexpr uint32_t kNoneShown = UINT32_MAX;

struct Collection {
  FileService* files = nullptr;
  std::vector<std::string> names;            // the file table
  uint32_t index = 0;                        // current file
  InputStream stream;                        // the current file, when open
  InputFormat format = InputFormat::kRomanized;  // of the current file
  LineEnds line_ends = LineEnds::kCrLf;      // of the current file
  std::vector<std::optional<FileForm>> forms;  // of each file of the table, once opened in this pass
  std::vector<uint8_t> text = std::vector<uint8_t>(kParagraphBytes + 1);  // the current paragraph, zero after it
  uint32_t text_length = 0;                  // file bytes of the last paragraph read
  uint32_t text_shown = 0;                   // the bytes of it that it shows (zero bytes among them too)
  uint64_t paragraph_counter = 0;            // paragraphs read in this pass; the number of the next one
  std::vector<uint16_t> lengths;             // the paragraph length stack
  std::vector<MatchEntry> matches;           // the match table
  uint64_t match_counter = 0;                // recorded matches; also the match on show
  std::vector<uint64_t> file_first;          // entry i: the number in the pass of file i's first paragraph
  uint32_t shown_file = kNoneShown;          // the file of the paragraph last shown in this pass, or kNoneShown
  uint64_t shown_number = 0;                 // ... and its number in that file, from 1
};

void collection_init(Collection& c, FileService& files);

// Counters to 0, the length stack empty, the file index to 0, nothing shown (the match table's entries are
// overwritten).
void reset_pass(Collection& c);

enum class OpenResult : uint8_t { kOpened, kLastUnopenable };
// Opens the file at the current index, skipping files that cannot be opened. kLastUnopenable: the last file of
// the table could not be opened (the index then names it).
OpenResult open_for_pass(Collection& c);

// Reads the next paragraph and records its length at the paragraph counter; returns the bytes read.
uint32_t read_next(Collection& c);

// The number in its file, from 1, of the paragraph just read (as tamilgrep numbers it).
uint64_t number_in_file(const Collection& c);

// Records the paragraph just read as a match at the match counter (the counter itself is not changed).
void record_match(Collection& c);

// Makes match i's paragraph the current one; false when its file does not open or it reads as empty.
bool go_to_match(Collection& c, uint64_t i);

// The paragraph before the one on show (across file ends; the first of the pass shows itself again).
// Returns true when a paragraph was read.
bool step_back(Collection& c);

// The paragraph after the one on show (across file ends, past files that do not open; at the end of the last
// file the last paragraph again). Returns true when a paragraph was read.
bool step_forward(Collection& c);

Place current_place(const Collection& c);
// Restores a remembered place. False when its file no longer opens.
bool return_to(Collection& c, const Place& p);

}  // namespace viewer
