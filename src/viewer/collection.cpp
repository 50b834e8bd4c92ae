// The stream operations over the file table (see collection.h).
#include "viewer/collection.h"

namespace viewer {
namespace {

bool open_index(Collection& c, uint32_t i) {
  if (i >= c.names.size() || !stream_open(c.stream, c.names[i].c_str())) return false;
  c.index = i;
  // Settled once a pass: a file without CR in its first block is read to its end to settle it.
  if (c.forms.size() != c.names.size()) c.forms.assign(c.names.size(), std::nullopt);
  if (!c.forms[i]) c.forms[i] = settle_form(c.stream, c.names[i]);
  c.format = c.forms[i]->format;
  c.line_ends = c.forms[i]->line_ends;
  return true;
}

// Makes file i current, reusing the open stream when it is that file already.
bool make_current(Collection& c, uint32_t i) {
  if (i == c.index && c.stream.open) return true;
  return open_index(c, i);
}

}  // namespace

void collection_init(Collection& c, FileService& files) {
  c.files = &files;
  c.stream.files = &files;
}

void reset_pass(Collection& c) {
  c.paragraph_counter = 0;
  c.match_counter = 0;
  c.index = 0;
  c.lengths.clear();
  c.forms.clear();
  c.text_length = 0;
  c.text_shown = 0;
  c.text[0] = 0;
  c.shown_file = kNoneShown;
}

OpenResult open_for_pass(Collection& c) {
  for (uint32_t i = c.index; i < c.names.size(); ++i) {
    if (open_index(c, i)) return OpenResult::kOpened;
  }
  c.index = c.names.empty() ? 0 : static_cast<uint32_t>(c.names.size() - 1);
  return OpenResult::kLastUnopenable;
}

uint32_t read_next(Collection& c) {
  ParagraphEnd end;
  const uint64_t start = stream_position(c.stream);
  if (c.stream.open) {
    end = read_paragraph(c.stream, c.line_ends, c.text.data());
  } else {
    c.text[0] = 0;
  }
  const uint32_t count = end.consumed;
  c.text_length = count;
  c.text_shown = end.text;
  if (count != 0) {
    if (c.lengths.size() <= c.paragraph_counter) c.lengths.resize(c.paragraph_counter + 1);
    c.lengths[c.paragraph_counter] = static_cast<uint16_t>(count);
    if (start == 0) {  // a file's first paragraph: the pass reads it before any other of the file
      if (c.file_first.size() <= c.index) c.file_first.resize(c.index + 1);
      c.file_first[c.index] = c.paragraph_counter;
    }
    ++c.paragraph_counter;
  }
  return count;
}

uint64_t number_in_file(const Collection& c) {
  const uint64_t first = c.index < c.file_first.size() ? c.file_first[c.index] : 0;
  return c.paragraph_counter - first;
}

void record_match(Collection& c) {
  MatchEntry entry;
  entry.start = stream_position(c.stream) - c.text_length;
  entry.file_index = c.index;
  entry.paragraph = c.paragraph_counter - 1;
  if (c.matches.size() <= c.match_counter) c.matches.resize(c.match_counter + 1);
  c.matches[c.match_counter] = entry;
}

bool go_to_match(Collection& c, uint64_t i) {
  if (i >= c.matches.size()) return false;
  const MatchEntry entry = c.matches[i];
  if (!make_current(c, entry.file_index)) return false;
  stream_seek(c.stream, entry.start);
  c.paragraph_counter = entry.paragraph;
  return read_next(c) != 0;
}

bool step_back(Collection& c) {
  uint64_t back = 0;
  for (int k = 0; k < 2 && c.paragraph_counter != 0; ++k) {
    --c.paragraph_counter;
    back += c.lengths[c.paragraph_counter];
  }
  uint64_t position = stream_position(c.stream);
  if (position < back) {
    // The paragraph before lies in an earlier file: the last openable one before this.
    back -= position;
    bool moved = false;
    for (uint32_t i = c.index; i-- > 0;) {
      if (open_index(c, i)) {
        moved = true;
        break;
      }
    }
    if (moved) {
      stream_seek_end(c.stream);
    } else {
      back = position;
    }
  }
  stream_seek_relative(c.stream, -static_cast<int64_t>(back));
  return step_forward(c);
}

bool step_forward(Collection& c) {
  const Place before = current_place(c);
  for (;;) {
    if (!c.stream.eof && read_next(c) != 0) return true;
    // At the end of this file: on to the next one that opens.
    bool moved = false;
    for (uint32_t i = c.index + 1; i < c.names.size(); ++i) {
      if (open_index(c, i)) {
        moved = true;
        break;
      }
    }
    if (moved) continue;
    // Nothing follows: show the paragraph on show when the step began (the last one) again.
    if (!make_current(c, before.file_index)) return false;
    c.paragraph_counter = before.paragraph_counter;
    stream_seek(c.stream, before.position);
    if (c.paragraph_counter == 0) return false;
    --c.paragraph_counter;
    stream_seek_relative(c.stream, -static_cast<int64_t>(c.lengths[c.paragraph_counter]));
    return read_next(c) != 0;
  }
}

Place current_place(const Collection& c) {
  Place p;
  p.paragraph_counter = c.paragraph_counter;
  p.match_counter = c.match_counter;
  p.file_index = c.index;
  p.position = stream_position(c.stream);
  return p;
}

bool return_to(Collection& c, const Place& p) {
  c.paragraph_counter = p.paragraph_counter;
  c.match_counter = p.match_counter;
  if (!make_current(c, p.file_index)) return false;
  stream_seek(c.stream, p.position);
  return true;
}

}  // namespace viewer
